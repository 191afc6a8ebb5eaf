#pragma once
// The search panel's controller: the glue between the panel's views, the launcher's session
// value, the search engine and the services. Each event of the views (a keystroke, a key, a
// press) changes the session, and the controller paints what the session then says through
// the presenter's texts; it performs rows and their action lists. Main thread only; the
// application delegate makes one after the model, the workflow executor and the snippet
// expander and keeps it for the process's life. Late results (file search, script filters,
// thumbnails) carry the keystroke's generation or the item's id and are dropped when they no
// longer apply.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "launcher/chrome/launcher_action.hpp"
#include "launcher/controller/key_table.hpp"
#include "launcher/controller/launcher_session.hpp"
#include "launcher/controller/paster.hpp"
#include "launcher/controller/script_filter_run.hpp"
#include "launcher/controller/thumbnail_loader.hpp"
#include "launcher/describer/item_describer.hpp"
#include "launcher/icons/icon_provider.hpp"
#include "launcher/item_actions.hpp"
#include "launcher/kinds/kind_handler.hpp"
#include "launcher/views/launcher_view.hpp"
#include "model/app_model.hpp"
#include "platform/color_scheme.hpp"
#include "platform/file_metadata_query.hpp"
#include "platform/notifications.hpp"
#include "services/file_searcher.hpp"
#include "services/workflow_executor.hpp"

namespace vesk {

// Everything the controller works through; all of it outlives the controller.
struct LauncherControllerServices {
  AppModel& model;
  WorkflowExecutor& workflows;
  SnippetExpander& snippets;
  std::function<void()> openPreferences;
  Scheduler& scheduler;
  FileMetadataSearch& fileIndex;
  Clipboard& clipboard;
  KeyPoster& keys;
  ActiveApplicationTracker& applications;
  Workspace& workspace;
  ProcessLauncher& processes;
  Alerts& alerts;
  Notifications& notifications;
  IconProvider& icons;
  const FileTypes& fileTypes;
  const ColorScheme& colorScheme;
  // The application's own settings file (outside the data folder): the panel's position.
  QSettings& positions;
  // The freedesktop thumbnail cache (~/.cache/thumbnails).
  std::filesystem::path thumbnailCache;
  ScriptRunnerFactory scriptRunners = [](const std::filesystem::path& folder) {
    return std::make_shared<ProcessScriptRunner>(folder);
  };
};

class LauncherController final {
 public:
  using Row = launcher::Row;
  using ListRow = launcher::ListRow;

  static constexpr const char* kPositionKey = LauncherView::kPositionKey;

  explicit LauncherController(LauncherControllerServices services);
  ~LauncherController();
  LauncherController(const LauncherController&) = delete;
  LauncherController& operator=(const LauncherController&) = delete;

  // Showing and hiding. `userTime` is the X server time of the key press that asked for the
  // panel (0: now), so that the window manager lets the panel take the focus.
  void show(std::optional<std::string> query = std::nullopt, std::uint32_t userTime = 0);
  void hide();
  // Puts the panel where it goes on the screen under the pointer.
  void positionPanel() { view_->place(services_.model.settings->verticalPosition); }
  bool isVisible() const { return view_->isVisible(); }

  // The keystroke: the field's text searched, its lines shown; the selection.
  void refresh();
  void showRows(std::vector<ListRow> rows, bool keepSelection);
  std::optional<Row> selectedRow() const;
  std::vector<int> visibleItemRows() const { return session_.itemLines(); }
  void select(int index);
  void moveSelection(int step, bool wrap);
  void reloadKeepingSelection();

  // Rows and their actions.
  void activate(int row, int modifier);
  void tabComplete();
  bool goUp();
  void rowClicked(int row, int modifier);
  void showActions();
  void closeActions(bool restoreQuery);
  void performSelectedAction();
  void moveActionSelection(int step);
  void actionClicked(int index);
  std::vector<LauncherAction> actions(const Row& row);
  std::vector<ApplicationChoice> openWithApplications(const std::string& path);
  void paste(const ClipboardItem& entry, bool plain) { paster_.paste(entry, plain); }
  void copyToPasteboard(const ClipboardItem& entry, bool plain) { paster_.copy(entry, plain); }
  void togglePin(const ClipboardItem& entry);
  void deleteFromHistory(const ClipboardItem& entry);
  void saveAsSnippet(const ClipboardItem& entry);
  void applyThumbnail(const std::string& id, const QImage& image);

  // A key of the panel, as the key table reads it; true: consumed.
  bool handleKey(int key, Qt::KeyboardModifiers modifiers);
  void applyTheme(const Theme& theme);

  // State, for the application and tests.
  const launcher::LauncherSession& session() const { return session_; }
  LauncherView& view() const { return *view_; }
  LauncherPanel& panel() const { return view_->panel(); }
  SearchField& searchField() const { return view_->field(); }
  ResultsTableView& table() const { return view_->table(); }
  LauncherChrome& chrome() const { return view_->chrome(); }
  QLabel& countLabel() const { return view_->countLabel(); }
  QWidget* chipHost() const { return view_->chipHost(); }
  const std::vector<ListRow>& listRows() const { return session_.lines(); }
  int selectedIndex() const { return session_.selectedLine(); }
  const std::optional<LauncherResults>& current() const { return session_.results(); }
  std::optional<LauncherMode> mode() const { return session_.mode(); }
  std::uint64_t generation() const { return session_.generation(); }
  const std::optional<Row>& actionTarget() const { return session_.actionTarget(); }
  const std::string& savedQuery() const { return session_.savedQuery(); }
  const std::map<std::string, std::string>& scriptFilterOutputVariables() const { return scriptFilter_.outputVariables(); }
  const LauncherStyle& style() const { return view_->style(); }
  const Theme& theme() const { return view_->theme(); }

 private:
  class HandlerContext;

  void showResults(const LauncherResults& results, bool keepSelection);
  void showScriptFilterLines(ScriptFilterLines lines);
  void setFieldText(const std::string& text);
  int lineOfItem(const std::string& id) const { return session_.lineOfItem(id); }
  void clearMode();
  void chipClicked();
  void updateModeChip();
  void updatePlaceholder();
  void updateFooter();
  void updateDetail();

  // The keys, by what the key table says they do.
  bool doCommand(launcher::EditingCommand command, Qt::KeyboardModifiers modifiers);
  bool doShortcut(launcher::Shortcut shortcut);
  bool performNumberedRow(int number);

  // Activation by kind.
  void runWorkflow(const Row& row, int modifier);
  void copyPlainText(const std::string& text) { paster_.copyText(text); }
  void reveal(const std::string& path) { services_.workspace.reveal(path); }
  void insertText(const std::string& text) { paster_.insertText(text); }
  void pasteSnippet(const std::string& content, const std::string& name) { paster_.pasteSnippet(content, name); }
  bool handleDelete(const std::optional<Row>& target);
  bool handleCopy(const std::optional<Row>& target);
  std::optional<Row> keyTarget() const;
  // The shortcut as the item's kind answers it; true when the kind acted.
  bool kindKey(launcher::KindKey key, const SearchItem& item);
  // An action that holds the controller weakly and does nothing once it is gone.
  LauncherAction action(std::string title, std::string symbol, std::optional<std::string> shortcut, bool hidesFirst,
                        std::function<void(LauncherController&)> work);
  void beep() { services_.alerts.beep(); }

  LauncherControllerServices services_;
  ItemActions itemActions_;
  ItemDescriber describer_;
  FileSearcher fileSearcher_;
  ThumbnailLoader thumbnails_;
  Paster paster_;
  std::shared_ptr<LauncherController*> self_;  // delayed work finds the controller gone through this
  launcher::LauncherSession session_;
  std::unique_ptr<LauncherView> view_;
  LauncherChrome* chrome_ = nullptr;  // the view's: the detail pane, the action list, toasts
  ScriptFilterRun scriptFilter_;
  Date lastHidden_ = Date::fromSeconds(-1e12);
  bool isHiding_ = false;
  std::vector<Subscription> cancellables_;
};

}  // namespace vesk
