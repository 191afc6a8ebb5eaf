/*
 * Assembles a launcher whose search field can be driven from code and whose result lines can be
 * inspected. The constructor writes the file tree, limits file search to it, fills the catalogs
 * and only then builds and shows the controller. A benchmark then calls type() for a keystroke and
 * lets the event loop run through spin() or awaitFiles(), because file results arrive there and
 * not within type(). One scheduler and one clipboard are shared by the parts, so they act on the
 * same state.
 */
#pragma once
// The launcher as the application builds it, over doubles for everything outside the process
// but the file index, which is the real one, over a synthetic tree of files on tmpfs (removed
// again with it). For the launcher's benchmarks; main thread, with a QApplication made first.
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <QApplication>
#include <QElapsedTimer>
#include <QSettings>

#include "desktop_catalogs.hpp"
#include "launcher/controller/launcher_controller.hpp"
#include "launcher/large_type_window.hpp"
#include "launcher/views/launcher_view.hpp"
#include "launcher/views/search_field.hpp"
#include "platform/file_index/indexed_file_search.hpp"
#include "platform/file_index/live_file_index.hpp"
#include "platform/qt/qt_scheduler.hpp"
#include "platform/testing/fake_active_application.hpp"
#include "platform/testing/fake_file_types.hpp"
#include "platform/testing/fake_folder_watcher.hpp"
#include "platform/testing/fake_hot_key_grabber.hpp"
#include "platform/testing/fake_icon_theme.hpp"
#include "platform/testing/fake_key_tap.hpp"
#include "platform/testing/fake_secure_fields.hpp"
#include "platform/testing/fixed_color_scheme.hpp"
#include "platform/testing/fixed_input_trust.hpp"
#include "platform/testing/memory_clipboard.hpp"
#include "platform/testing/recording_key_poster.hpp"
#include "platform/testing/recording_notifications.hpp"
#include "platform/testing/recording_process_launcher.hpp"
#include "platform/testing/recording_workspace.hpp"
#include "platform/testing/scripted_alerts.hpp"
#include "services/hot_key_center.hpp"
#include "services/workflow_executor.hpp"
#include "synthetic_file_tree.hpp"
#include "ui/fill_in/fill_in_prompt.hpp"

namespace vesk::bench {

namespace fs = std::filesystem;

// Runs the event loop for `milliseconds`: file results, painting.
inline void spin(int milliseconds) {
  // processEvents returns early when nothing is pending, so the loop keeps polling until the time
  // is up. A slow event handler can make it overrun, and 0 milliseconds handles no events.
  QElapsedTimer clock;
  clock.start();
  while (clock.elapsed() < milliseconds) QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
}

struct Launcher {
  // Members are initialized in the order they are declared, not as listed here. The root path
  // comes first because the model's data folder and the settings file are derived from it.
  explicit Launcher(int fileCount)
      : root(fs::path(fs::exists("/dev/shm") ? "/dev/shm" : "/tmp") /
             ("vesk-launcher-bench-" + std::to_string(::getpid()))),
        model(AppModelServices{root / "data", scheduler, watcher, trust}),
        files(scheduler, indexOptions()),
        search(files),
        positions(QString::fromStdString((root / "launcher.conf").string()), QSettings::IniFormat) {
    // Also creates the root folder above it.
    fs::create_directories(root / "tree");
    makeSyntheticTree((root / "tree").string(), fileCount);
    // Changes a copy and sets it back whole, so the other settings keep their values. The scopes
    // are replaced, not extended, which keeps the user's own folders out of the search.
    AppSettings settings = model.settings.get();
    settings.search.fileScopes = {(root / "tree").string()};
    model.settings.set(settings);
    fillDesktop(model.engine(), model.knowledge());
    executor = std::make_unique<WorkflowExecutor>(WorkflowExecutorServices{
        model, hotKeys, DesktopWorkflowServices{workspace, clipboard, inserter, notifications, largeType}});
    expander = std::make_unique<SnippetExpander>(SnippetExpanderServices{
        model, tap, keys, clipboard, applications, trust, inserter, scheduler, prompter, secureFields, notifications});
    // Built last because it is handed the executor and the expander, which must exist by now. The
    // empty lambda is a callback that does nothing here.
    controller = std::make_unique<LauncherController>(LauncherControllerServices{
        model, *executor, *expander, [] {}, scheduler, search, clipboard, keys, applications, workspace, processes,
        alerts, notifications, icons, fileTypes, colorScheme, positions, root / "thumbnails"});
    controller->show();
  }
  ~Launcher() {
    // Taken down in reverse order of building, and before the tree goes. Left to the members' own
    // destruction, this would happen only after the folder was removed.
    controller.reset();
    expander.reset();
    executor.reset();
    // With an error code remove_all reports failure instead of throwing, and an exception leaving
    // a destructor would end the process.
    std::error_code ignored;
    fs::remove_all(root, ignored);
  }
  // Static and free of member access, since the constructor calls it while members are still being
  // initialized.
  static fileindex::LiveFileIndex::Options indexOptions() {
    fileindex::LiveFileIndex::Options options;
    options.crawl.recentListPath = "/nonexistent/recently-used.xbel";
    return options;
  }

  // Replaces the whole text, so typing "vis" after "vi" passes "vis", and an empty string clears
  // the field. As a Qt line edit sends textEdited only for edits by the user, the signal is
  // emitted by hand; directly connected slots have finished when this returns.
  void type(const std::string& text) {
    SearchField& field = controller->view().field();
    field.setText(QString::fromStdString(text));
    emit field.textEdited(field.text());
  }
  bool showsFiles() const {
    // Lines that are not items give a null pointer and are passed over; the first file row ends
    // the search.
    for (const auto& line : controller->session().lines())
      if (const auto* row = line.asItem(); row && row->result.item.kind == ItemKind::file) return true;
    return false;
  }
  // Runs the event loop until file results show; false when none came within `milliseconds`.
  bool awaitFiles(int milliseconds) {
    // Looks before waiting, so rows already shown return true at once. The last look counts
    // results that came in during the final 5 ms slice.
    QElapsedTimer clock;
    clock.start();
    while (!showsFiles() && clock.elapsed() < milliseconds) spin(5);
    return showsFiles();
  }

  // Declaration order matters: the model takes the scheduler, watcher and trust above it, and
  // search takes files.
  fs::path root;
  QtScheduler scheduler;
  testing::FakeFolderWatcher watcher;
  testing::FixedInputTrust trust;
  AppModel model;
  fileindex::LiveFileIndex files;
  fileindex::IndexedFileSearch search;
  // An INI file under root, so window positions are kept apart from the user's own settings.
  QSettings positions;
  testing::MemoryClipboard clipboard;
  testing::RecordingKeyPoster keys;
  testing::FakeActiveApplicationTracker applications;
  testing::RecordingWorkspace workspace;
  testing::RecordingProcessLauncher processes{scheduler};
  testing::ScriptedAlerts alerts;
  testing::FakeFileTypes fileTypes;
  testing::FakeIconTheme iconTheme;
  IconProvider icons{fileTypes, iconTheme};
  testing::FixedColorScheme colorScheme;
  testing::FakeHotKeyGrabber grabber;
  HotKeyCenter hotKeys{grabber, scheduler};
  testing::FakeKeyTap tap;
  testing::FakeSecureFields secureFields;
  TextInserter inserter{TextInserterServices{clipboard, keys, applications, scheduler, notifications}};
  WindowFillInPrompter prompter;
  testing::RecordingNotifications notifications;
  LargeTypeWindow largeType;
  // Pointers, so that the constructor body can build these three after the other members and the
  // destructor can end them early.
  std::unique_ptr<WorkflowExecutor> executor;
  std::unique_ptr<SnippetExpander> expander;
  std::unique_ptr<LauncherController> controller;
};

}  // namespace vesk::bench
