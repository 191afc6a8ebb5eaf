#pragma once
// The search panel's controller: it owns the floating panel and every view in it, turns each
// change of the search field into result rows at once, runs script filters and the file
// search for a keystroke, performs rows and their action lists, and answers the field's
// keys and the Ctrl shortcuts. Main thread only; the application delegate makes one after
// the model, the workflow executor and the snippet expander and keeps it for the process's
// life. Late results (file search, script filters, thumbnails) carry the keystroke's
// generation or the item's id and are dropped when they no longer apply.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <QObject>
#include <QPointer>
#include <QRect>

#include "launcher/chrome/launcher_action.hpp"
#include "launcher/chrome/launcher_chrome.hpp"
#include "launcher/controller/editing_command.hpp"
#include "launcher/controller/thumbnail_loader.hpp"
#include "launcher/describer/item_describer.hpp"
#include "launcher/icons/icon_provider.hpp"
#include "launcher/item_actions.hpp"
#include "launcher/kinds/kind_handler.hpp"
#include "launcher/rows/list_row.hpp"
#include "launcher/theme/launcher_style.hpp"
#include "model/app_model.hpp"
#include "platform/active_application.hpp"
#include "platform/clipboard.hpp"
#include "platform/color_scheme.hpp"
#include "platform/file_metadata_query.hpp"
#include "platform/key_poster.hpp"
#include "platform/notifications.hpp"
#include "platform/scheduler.hpp"
#include "services/file_searcher.hpp"
#include "services/snippet_expander.hpp"
#include "services/workflow_executor.hpp"
#include "workflows/cancellation.hpp"
#include "workflows/script_runner.hpp"

class QKeyEvent;
class QLabel;
class QSettings;
class QWidget;

namespace vesk {

class LauncherPanel;
class SearchField;
class ResultsTableView;
class LayoutView;
class LauncherDetailView;
class LauncherFooterView;

// Makes the runner of one script-filter run, whose scripts start in `folder`.
using ScriptRunnerFactory = std::function<std::shared_ptr<const ScriptRunning>(const std::filesystem::path& folder)>;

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

class LauncherController final : public QObject {
  Q_OBJECT
 public:
  using Row = launcher::Row;
  using ListRow = launcher::ListRow;

  static constexpr const char* kPositionKey = "LauncherPosition";
  static constexpr std::chrono::milliseconds kScriptFilterPause{90};
  static constexpr double kScriptFilterTimeout = 15;  // seconds
  static constexpr std::chrono::milliseconds kPasteDelay{80};
  static constexpr std::chrono::milliseconds kActivationWait{300};
  static constexpr std::chrono::milliseconds kCopyQuietWindow{1000};

  explicit LauncherController(LauncherControllerServices services);
  ~LauncherController() override;
  LauncherController(const LauncherController&) = delete;
  LauncherController& operator=(const LauncherController&) = delete;

  // Showing and hiding. `userTime` is the X server time of the key press that asked for the
  // panel (0: now), so that the window manager lets the panel take the focus.
  void show(std::optional<std::string> query = std::nullopt, std::uint32_t userTime = 0);
  void hide();
  void positionPanel();
  bool isVisible() const;

  // The keystroke pipeline and the selection.
  void refresh();
  void applyResults(const LauncherResults& results, bool keepSelection);
  void showRows(std::vector<ListRow> rows, bool keepSelection);
  std::optional<Row> selectedRow() const;
  std::vector<int> visibleItemRows() const;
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
  std::vector<LauncherAction> actions(const Row& row);
  std::vector<ApplicationChoice> openWithApplications(const std::string& path);
  void paste(const ClipboardItem& entry, bool plain);
  void copyToPasteboard(const ClipboardItem& entry, bool plain);
  void togglePin(const ClipboardItem& entry);
  void deleteFromHistory(const ClipboardItem& entry);
  void saveAsSnippet(const ClipboardItem& entry);
  void applyThumbnail(const std::string& id, const QImage& image);

  // Keys: a Ctrl shortcut (true: consumed), and a key of the field that may be a command.
  bool handleKeyEquivalent(const QKeyEvent& event);
  bool doCommand(launcher::EditingCommand command, Qt::KeyboardModifiers modifiers);

  // The chrome around the list.
  void updateModeChip();
  void updatePlaceholder();
  void updateFooter();
  void updateDetail();
  void layoutViews();
  void savePosition();
  void applyTheme(const Theme& theme);

  // State, for the application and tests.
  LauncherPanel& panel() const { return *panel_; }
  SearchField& searchField() const { return *searchField_; }
  ResultsTableView& table() const { return *table_; }
  LauncherChrome& chrome() const { return *chrome_; }
  QLabel& countLabel() const { return *countLabel_; }
  QWidget* chipHost() const { return chipHost_; }
  // The table's lines and its selected line (-1: none), as its model holds them.
  const std::vector<ListRow>& listRows() const;
  int selectedIndex() const;
  const std::optional<LauncherResults>& current() const { return current_; }
  std::optional<LauncherMode> mode() const { return mode_; }
  std::uint64_t generation() const { return generation_; }
  const std::optional<Row>& actionTarget() const { return actionTarget_; }
  const std::string& savedQuery() const { return savedQuery_; }
  const std::map<std::string, std::string>& scriptFilterOutputVariables() const { return scriptFilterOutputVariables_; }
  const LauncherStyle& style() const { return style_; }
  const Theme& theme() const { return theme_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  struct ScriptFilterTask;
  // What the result kinds' handlers see of the controller.
  class HandlerContext;

  void buildTable();
  void installObservers();
  void receiveFileResults(std::vector<SearchItem> items, std::uint64_t generation, const LauncherResults& results);
  void syncSelection();
  // The line of the item with this id; -1 when no line shows it.
  int lineOfItem(const std::string& id) const;
  void setFieldText(const std::string& text);
  std::string fieldText() const;
  void clearMode();
  void filterActions(const std::string& text);
  void onChipClicked();
  void requestThumbnail(const std::string& path, const std::string& id);
  // Returns the focus to the window that was active when the panel was shown, then runs
  // `then` once it is active again (or after kActivationWait).
  void returnToPreviousWindow(std::function<void()> then);
  void awaitActivation(WindowId window, std::chrono::milliseconds waited, std::function<void()> then);

  // Activation by kind.
  void runWorkflow(const Row& row, int modifier);
  void copyPlainText(const std::string& text);
  void reveal(const std::string& path);
  void insertText(const std::string& text);
  void pasteSnippet(const std::string& content, const std::string& name);

  // Script filters.
  void runScriptFilter(const WorkflowEntry& entry, const std::string& argument, std::uint64_t generation);
  void cancelScriptFilter();
  void startScript(const std::shared_ptr<ScriptFilterTask>& task);
  void finishScript(const std::shared_ptr<ScriptFilterTask>& task, const ScriptResult& result);

  // Key equivalents.
  bool handleDelete(const std::optional<Row>& target);
  bool handleCopy(const std::optional<Row>& target);
  // The shortcut as the item's kind answers it; true when the kind acted.
  bool kindKey(launcher::KindKey key, const SearchItem& item);
  bool fieldHasSelection() const;
  std::optional<Row> keyTarget() const;

  // An action that holds the controller weakly and does nothing once it is gone.
  LauncherAction action(std::string title, std::string symbol, std::optional<std::string> shortcut, bool hidesFirst,
                        std::function<void(LauncherController&)> work);
  void beep();

  LauncherControllerServices services_;
  ItemActions itemActions_;
  ItemDescriber describer_;
  FileSearcher fileSearcher_;
  ThumbnailLoader thumbnails_;
  std::shared_ptr<LauncherController*> self_;  // delayed work finds the controller gone through this

  LauncherPanel* panel_ = nullptr;
  QWidget* content_ = nullptr;
  LayoutView* layoutView_ = nullptr;
  QLabel* searchIcon_ = nullptr;
  SearchField* searchField_ = nullptr;
  QLabel* countLabel_ = nullptr;
  QWidget* separator_ = nullptr;
  ResultsTableView* table_ = nullptr;
  QWidget* listDivider_ = nullptr;
  QWidget* footerSeparator_ = nullptr;
  std::unique_ptr<LauncherChrome> chrome_;
  QWidget* chipHost_ = nullptr;
  LauncherDetailView* detailHost_ = nullptr;
  LauncherFooterView* footerHost_ = nullptr;

  Theme theme_;
  LauncherStyle style_;
  std::optional<LauncherResults> current_;
  std::optional<LauncherMode> mode_;
  std::uint64_t generation_ = 0;
  std::shared_ptr<ScriptFilterTask> scriptFilter_;
  std::map<std::string, std::string> scriptFilterOutputVariables_;
  Date lastHidden_ = Date::fromSeconds(-1e12);
  bool isHiding_ = false;
  bool isPositioning_ = false;
  std::vector<Subscription> cancellables_;
  std::optional<Row> actionTarget_;
  std::vector<LauncherAction> allActions_;
  std::string savedQuery_;
  // Where the controller itself last put the panel: a move there is not the user's.
  QRect placedFrame_;
  // The window that was active when the panel was shown: pastes and insertions go there.
  std::optional<WindowId> previousWindow_;
};

}  // namespace vesk
