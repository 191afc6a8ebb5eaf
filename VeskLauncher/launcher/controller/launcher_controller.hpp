#pragma once
// The search panel's controller: the glue between the panel's views, the launcher's session
// value, the search engine and the services. Each event of the views (a keystroke, a key, a
// press) changes the session, and the presenter paints what the session then says; it performs rows and their action
// lists. Main thread only; the application delegate makes one after the model, the workflow executor and the snippet
// expander and keeps it for the process's life. Late results (file search, script filters,
// thumbnails) carry the keystroke's generation or the item's id and are dropped when they no
// longer apply.
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <Qt>

#include "foundation/date.hpp"
#include "launcher/controller/launcher_controller_services.hpp"
#include "launcher/controller/launcher_session.hpp"
#include "launcher/controller/paster.hpp"
#include "launcher/controller/script_filter_run.hpp"
#include "launcher/describer/item_describer.hpp"
#include "launcher/item_actions.hpp"
#include "platform/activation_token.hpp"
#include "services/file_searcher.hpp"

namespace vesk {

class LauncherView;

namespace launcher {
class LauncherPresenter;
}  // namespace launcher

class LauncherController final {
 public:
  using Row = launcher::Row;
  using ListRow = launcher::ListRow;

  explicit LauncherController(LauncherControllerServices services);
  ~LauncherController();
  LauncherController(const LauncherController&) = delete;
  LauncherController& operator=(const LauncherController&) = delete;

  // Showing and hiding. `activation` is what the desktop gave the user's action that asked for
  // the panel (a startup id, an activation token), so that the panel may take the focus.
  void show(std::optional<std::string> query = std::nullopt, const ActivationToken& activation = {});
  // The panel goes, and the keyboard goes back to the window it was shown over, unless what the
  // user chose hands it on: an application, a file, a web page or a settings window opens.
  // The window system may hand the keyboard to another window of the launcher's (KWin to an
  // open Settings window), so it is asked for that window whatever it would do.
  void hide();
  // Puts the panel where it goes on the screen under the pointer.
  void positionPanel();
  bool isVisible() const;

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

  // A key of the panel, as the key table reads it; true: consumed (Keys says what each does).
  bool handleKey(int key, Qt::KeyboardModifiers modifiers);

  // What the panel is and shows, for the application and tests.
  const launcher::LauncherSession& session() const { return session_; }
  LauncherView& view() const { return *view_; }
  launcher::LauncherPresenter& presenter() const { return *presenter_; }
  const std::map<std::string, std::string>& scriptFilterOutputVariables() const {
    return scriptFilter_.outputVariables();
  }

 private:
  class HandlerContext;
  class Keys;

  void showResults(const LauncherResults& results, bool keepSelection);
  void showScriptFilterLines(ScriptFilterLines lines);
  void setFieldText(const std::string& text);
  void clearMode();
  void chipClicked();

  // Activation by kind.
  void runWorkflow(const Row& row, int modifier);
  // An action that holds the controller weakly and does nothing once it is gone.
  LauncherAction action(std::string title, std::string symbol, std::optional<std::string> shortcut, bool hidesFirst,
                        std::function<void(LauncherController&)> work);
  void beep() { services_.alerts.beep(); }
  // The panel goes because the keyboard went elsewhere: it stays where the user put it.
  void hideAfterFocusLeft();
  void hidePanel();
  // What the user chose opens something that takes the keyboard: the panel's hiding does not
  // give it back to the window the panel was shown over.
  void handKeyboardOn() { keyboardGoesBack_ = false; }
  void openPreferences();

  LauncherControllerServices services_;
  ItemActions itemActions_;
  ItemDescriber describer_;
  FileSearcher fileSearcher_;
  Paster paster_;
  std::shared_ptr<LauncherController*> self_;  // delayed work finds the controller gone through this
  launcher::LauncherSession session_;
  std::unique_ptr<LauncherView> view_;
  std::unique_ptr<launcher::LauncherPresenter> presenter_;  // paints the session into view_
  ScriptFilterRun scriptFilter_;
  Date lastHidden_ = Date::fromSeconds(-1e12);
  bool isHiding_ = false;
  // The panel was hidden on the user's word and nothing chosen since takes the keyboard: on
  // the next turn of the event loop the window the panel was shown over gets it back.
  bool keyboardGoesBack_ = false;
};

}  // namespace vesk
