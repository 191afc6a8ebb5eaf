#pragma once
// A launcher controller over a model in a fresh data folder, a hand-moved clock and the
// in-memory doubles of the desktop: clipboard, keys, active window, workspace, alerts, file
// index, icons, and a script runner whose answers the test sets. The snippet expander and
// the workflow executor are the real ones over the same doubles.
#include <gtest/gtest.h>

#include <atomic>
#include <mutex>

#include <QKeyEvent>
#include <QSettings>

#include "app/launcher/launcher_fixture.hpp"
#include "app/model_fixture.hpp"
#include "launcher/controller/launcher_controller.hpp"
#include "launcher/controller/launcher_presenter.hpp"
#include "launcher/large_type_window.hpp"
#include "launcher/views/launcher_panel.hpp"
#include "launcher/views/launcher_view.hpp"
#include "launcher/views/search_field.hpp"
#include "platform/testing/fake_active_application.hpp"
#include "platform/testing/fake_file_metadata_search.hpp"
#include "platform/testing/fake_hot_key_grabber.hpp"
#include "platform/testing/fake_key_tap.hpp"
#include "platform/testing/fake_secure_fields.hpp"
#include "platform/testing/fixed_color_scheme.hpp"
#include "platform/testing/memory_clipboard.hpp"
#include "platform/testing/recording_key_poster.hpp"
#include "platform/testing/recording_notifications.hpp"
#include "platform/testing/recording_process_launcher.hpp"
#include "platform/testing/recording_workspace.hpp"
#include "platform/testing/scripted_alerts.hpp"
#include "services/hot_key_center.hpp"
#include "services/workflow_executor.hpp"
#include "support/event_loop.hpp"
#include "ui/fill_in/fill_in_prompt.hpp"

namespace vesk::testing {

// Answers every script with `answer` (or what `answerFor` says for the query, which may take
// its time: runs of other queries go on meanwhile) and writes down the queries it was asked,
// from whatever thread runs it.
struct RecordingScriptRunner final : ScriptRunning {
  ScriptResult run(ScriptLanguage, const std::string&, const std::string& query,
                   const std::map<std::string, std::string>&, double) const override {
    {
      std::lock_guard guard(lock);
      queries.push_back(query);
    }
    return answerFor ? answerFor(query) : answer;
  }
  ScriptResult run(ScriptLanguage language, const std::string& script, const std::string& query,
                   const std::map<std::string, std::string>& variables, double timeout,
                   const Cancellation&) const override {
    return run(language, script, query, variables, timeout);
  }
  std::vector<std::string> asked() const {
    std::lock_guard guard(lock);
    return queries;
  }

  mutable std::mutex lock;
  mutable std::vector<std::string> queries;
  ScriptResult answer;
  std::function<ScriptResult(const std::string&)> answerFor;
};

inline const ActiveApplication kEditor{5, "org.gnome.TextEditor", "Text Editor", PasteTarget::ordinary};
inline const ActiveApplication kTerminal{6, "org.gnome.Terminal", "Terminal", PasteTarget::terminal};
// A terminal that neither a desktop entry nor the class list knows (Debian's weston-terminal).
inline const ActiveApplication kUnnamed{8, "", "weston-terminal", PasteTarget::unknown};

class LauncherControllerTest : public ModelTest {
 protected:
  LauncherControllerTest() {
    applications.setActive(kEditor);
    applications.windows[kEditor.window] = kEditor;
    applications.windows[kTerminal.window] = kTerminal;
    clipboard.copyFromOutside({{"text/plain", "user text"}});
    model().engine().setHome(home.path().string());
  }
  ~LauncherControllerTest() override {
    controller_.reset();
    expander_.reset();
    executor_.reset();
  }

  LauncherController& controller() {
    if (!controller_) {
      executor_ = std::make_unique<WorkflowExecutor>(WorkflowExecutorServices{
          model(), hotKeys, DesktopWorkflowServices{workspace, clipboard, inserter, notifications, largeType}});
      expander_ = std::make_unique<SnippetExpander>(SnippetExpanderServices{model(), tap, keys, clipboard, applications,
                                                                            trust_, inserter, scheduler_, prompter,
                                                                            secureFields, notifications});
      controller_ = std::make_unique<LauncherController>(LauncherControllerServices{
          model(), *executor_, *expander_, [this] { ++preferencesOpened; }, scheduler_, fileIndex, clipboard, keys,
          applications, workspace, processes, alerts, notifications, icons.icons, icons.fileTypes, colorScheme,
          positions, thumbnailCache.path(),
          [this](const std::filesystem::path& folder) -> std::shared_ptr<const ScriptRunning> {
            scriptFolders.push_back(folder);
            if (realScripts) return std::make_shared<ProcessScriptRunner>(folder);
            ++*scriptsRunning;
            // The run's thread lets go of its runner once it has posted the output.
            return std::shared_ptr<const ScriptRunning>(
                scripts.get(), [keep = scripts, running = scriptsRunning](const ScriptRunning*) { --*running; });
          }});
    }
    return *controller_;
  }
  // What the controller's session holds, the views show, and the presenter paints.
  const launcher::LauncherSession& session() { return controller().session(); }
  LauncherView& view() { return controller().view(); }
  launcher::LauncherPresenter& presenter() { return controller().presenter(); }

  // Runs the event loop until every script started so far has posted its output and the
  // output has been handled: nothing of those runs arrives later.
  bool awaitScriptsDone() {
    if (!runUntil([&] { return *scriptsRunning == 0; }, 5000)) return false;
    QCoreApplication::sendPostedEvents();
    return true;
  }

  // Types `text` into the field as the user would: each character is one edit.
  void type(const std::string& text) {
    for (QChar c : QString::fromStdString(text)) {
      SearchField& field = view().field();
      field.insert(QString(c));
      emit field.textEdited(field.text());
    }
  }
  // Replaces the field's text as one edit.
  void setQuery(const std::string& text) {
    SearchField& field = view().field();
    field.setText(QString::fromStdString(text));
    emit field.textEdited(field.text());
  }
  std::string fieldText() { return view().field().text().toStdString(); }

  // A key of the field, through the field's own event handling (filters included).
  bool pressInField(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier, const QString& text = {}) {
    QKeyEvent event(QEvent::KeyPress, key, modifiers, text);
    QCoreApplication::sendEvent(&view().field(), &event);
    return event.isAccepted();
  }
  bool ctrl(int key, Qt::KeyboardModifiers more = Qt::NoModifier) {
    return controller().handleKey(key, Qt::ControlModifier | more);
  }

  // The titles of the item lines, in order.
  std::vector<std::string> itemTitles() {
    std::vector<std::string> out;
    for (const auto& line : session().lines())
      if (const auto* row = line.asItem()) out.push_back(row->result.item.title);
    return out;
  }
  std::string selectedTitle() {
    auto row = controller().selectedRow();
    return row ? row->result.item.title : "";
  }
  int indexOf(const std::string& title) {
    const auto& lines = session().lines();
    for (int i = 0; i < static_cast<int>(lines.size()); ++i)
      if (const auto* row = lines[i].asItem(); row && row->result.item.title == title) return i;
    return -1;
  }

  static launcher::Row row(ItemKind kind, std::string id, std::string title, std::optional<std::string> path = {},
                           std::optional<std::string> argument = {}) {
    launcher::Row r;
    SearchItem& item = r.result.item;
    item.id = std::move(id);
    item.title = std::move(title);
    item.kind = kind;
    item.path = std::move(path);
    item.argument = std::move(argument);
    return r;
  }
  // Shows `rows` under one header, the first selected, as an answer would.
  void showItems(const std::vector<launcher::Row>& rows) {
    std::vector<launcher::ListRow> lines{launcher::ListRow::header("Results")};
    for (const auto& r : rows) lines.push_back(launcher::ListRow::item(r));
    controller().showRows(std::move(lines), false);
  }
  // A text entry of clipboard history and the launcher row that stands for it.
  launcher::Row clipboardEntry(const std::string& id, const std::string& text, bool pinned = false,
                               ClipboardKind kind = ClipboardKind::text) {
    ClipboardItem entry;
    entry.id = id;
    entry.kind = kind;
    entry.text = text;
    entry.pinned = pinned;
    entry.date = scheduler_.now();
    auto items = model().clipboardHistory->items;
    items.push_back(entry);
    model().clipboardHistory.set(ClipboardHistory(items));
    return row(ItemKind::clipboard, entry.searchID(), text, std::nullopt, id);
  }
  const ClipboardItem* historyEntry(const std::string& id) {
    for (const auto& entry : model().clipboardHistory->items)
      if (entry.id == id) return &entry;
    return nullptr;
  }

  void addApplications(const std::vector<std::string>& names) {
    std::vector<SearchItem> items;
    for (const auto& name : names) {
      SearchItem& item = items.emplace_back();
      item.id = "app:" + name;
      item.title = name;
      item.kind = ItemKind::application;
      item.path = "/usr/share/applications/" + name + ".desktop";
    }
    model().engine().setApplications(items);
  }

  TempFolder home;
  TempFolder thumbnailCache;
  TempFolder settingsFolder;
  QSettings positions{QString::fromStdString((settingsFolder / "launcher.conf").string()), QSettings::IniFormat};
  MemoryClipboard clipboard;
  RecordingKeyPoster keys;
  FakeActiveApplicationTracker applications;
  RecordingWorkspace workspace;
  RecordingProcessLauncher processes{scheduler_};
  ScriptedAlerts alerts;
  FakeFileMetadataSearch fileIndex;
  IconFixture icons;
  FixedColorScheme colorScheme;
  FakeHotKeyGrabber grabber;
  HotKeyCenter hotKeys{grabber, scheduler_};
  FakeKeyTap tap;
  FakeSecureFields secureFields;
  TextInserter inserter{TextInserterServices{clipboard, keys, applications, scheduler_, notifications}};
  WindowFillInPrompter prompter;
  RecordingNotifications notifications;
  LargeTypeWindow largeType;
  std::shared_ptr<RecordingScriptRunner> scripts = std::make_shared<RecordingScriptRunner>();
  std::vector<std::filesystem::path> scriptFolders;  // one per script started, when it starts
  std::shared_ptr<std::atomic<int>> scriptsRunning = std::make_shared<std::atomic<int>>(0);  // of `scripts`
  bool realScripts = false;  // scripts run as processes instead of answering from `scripts`
  int preferencesOpened = 0;

 private:
  std::unique_ptr<WorkflowExecutor> executor_;
  std::unique_ptr<SnippetExpander> expander_;
  std::unique_ptr<LauncherController> controller_;
};

}  // namespace vesk::testing
