// The controller's glue: each event of the views applied to the session, and the presenter
// asked to paint what the session then says.
#include "launcher/controller/launcher_controller.hpp"

#include <malloc.h>

#include "content/theme_built_ins.hpp"
#include "launcher/controller/clipboard_history_edits.hpp"
#include "launcher/controller/launcher_keys.hpp"
#include "launcher/controller/launcher_presenter.hpp"
#include "launcher/controller/script_filter_rows.hpp"
#include "launcher/views/launcher_view.hpp"
#include "ui/theme/dark_appearance.hpp"

namespace vesk {

using launcher::TypedEffect;

// self_ is made in the initializer list because the view's callbacks, built in the body, take weak
// pointers to it. The presenter keeps to session_ and *view_, so the view has to exist before it.
// The script filter's callbacks read session_ and view_ through this, and may run only once both
// are in place.
LauncherController::LauncherController(LauncherControllerServices services)
    : services_(std::move(services)),
      itemActions_(
          ItemActionServices{services_.workspace, services_.processes, services_.alerts, services_.notifications}),
      describer_(services_.model, services_.icons, services_.fileTypes, services_.scheduler),
      fileSearcher_(services_.fileIndex),
      paster_(PasterServices{services_.model, services_.scheduler, services_.clipboard, services_.keys,
                             services_.applications, services_.snippets, services_.notifications}),
      self_(std::make_shared<LauncherController*>(this)),
      scriptFilter_(ScriptFilterRunServices{
          services_.model, services_.scheduler, services_.scriptRunners, [this] { return session_.generation(); },
          [this] { return isVisible(); }, [this]() -> const std::vector<ListRow>& { return session_.lines(); },
          [this](ScriptFilterLines lines) { showScriptFilterLines(std::move(lines)); }}) {
  // A built-in theme to construct the view with; the last of the view events below replaces it
  // with the model's active theme.
  const Theme theme = BuiltInThemes::liquidGlass();
  // The cells ask for labels and icons through weak pointers, so a cell painted after self_ is
  // reset gets an empty answer instead of reaching into a dying controller.
  ResultCellSource cells{
      [weak = std::weak_ptr(self_)](const RankedResult& result) -> std::optional<std::string> {
        if (auto self = weak.lock()) return (*self)->describer_.label(result);
        return std::nullopt;
      },
      [weak = std::weak_ptr(self_)](const SearchItem& item, double size,
                                    const std::optional<std::filesystem::path>& folder) -> LauncherIcon {
        if (auto self = weak.lock()) return (*self)->services_.icons.icon(item, size, folder);
        return {};
      }};
  view_ = std::make_unique<LauncherView>(
      theme, LauncherStyle(theme, isDarkAppearance(services_.colorScheme)), services_.scheduler, services_.icons,
      std::move(cells), services_.positions,
      LauncherViewEvents{[this] { refresh(); },
                         [this](int key, Qt::KeyboardModifiers modifiers) { return handleKey(key, modifiers); },
                         [this](int row, int modifier) { rowClicked(row, modifier); }, [this] { chipClicked(); },
                         [this](int index) { actionClicked(index); }, [this] { hideAfterFocusLeft(); },
                         [this] {
                           // Put off to the next turn of the loop, so the view is not restyled
                           // from inside its own callback.
                           services_.scheduler.after(std::chrono::milliseconds(0), [weak = std::weak_ptr(self_)] {
                             if (auto self = weak.lock())
                               (*self)->presenter_->applyTheme((*self)->services_.model.activeTheme());
                           });
                         }});
  presenter_ = std::make_unique<launcher::LauncherPresenter>(
      session_, *view_,
      launcher::LauncherPresenter::Services{services_.model, describer_, services_.icons, services_.colorScheme,
                                            services_.thumbnailCache});
}

// Running work is stopped first. Resetting self_ then makes each weak pointer to it fail to lock,
// so queued callbacks and cells do nothing, and only after that does the view go.
LauncherController::~LauncherController() {
  scriptFilter_.cancel();
  fileSearcher_.stop();
  self_.reset();
  view_.reset();
}

// The session and the field are settled first, then the search fills the lines, and only then is
// the panel placed and presented. A given query replaces even a text that was kept.
void LauncherController::show(std::optional<std::string> query, const ActivationToken& activation) {
  const AppSettings& settings = services_.model.settings.get();
  closeActions(false);
  const Date now = services_.scheduler.now();
  const bool keep = settings.keepQuerySeconds > 0 && now.secondsSince(lastHidden_) <= settings.keepQuerySeconds;
  // A hide just before this show may have left a callback waiting to return the keyboard; clearing
  // the flag disarms it.
  keyboardGoesBack_ = false;
  session_.shown(keep);
  if (!keep) view_->setText("");
  if (query) setFieldText(*query);
  // Has to come before present(), after which the active window may be the panel. If the panel is
  // already up, the window remembered earlier stays.
  if (!isVisible()) paster_.rememberActiveWindow();
  presenter_->paintMode();
  refresh();
  positionPanel();
  view_->present(activation);
  presenter_->paintMode();
}

void LauncherController::positionPanel() { view_->place(services_.model.settings->verticalPosition); }

bool LauncherController::isVisible() const { return view_->isVisible(); }

// Hides on the user's word and gives the keyboard back one turn later, which leaves the chosen
// action time to call handKeyboardOn(). The flag is set after hidePanel() and before control
// returns to the caller, so that a later call can still clear it.
void LauncherController::hide() {
  if (!isVisible() || isHiding_) return;
  hidePanel();
  // Whatever the user chose runs before the next turn of the loop and may hand the keyboard on.
  keyboardGoesBack_ = true;
  services_.scheduler.after(std::chrono::milliseconds(0), [weak = std::weak_ptr(self_)] {
    auto self = weak.lock();
    // Does nothing if the controller is gone, if the flag was cleared, or if the panel is back.
    // For Ctrl+comma, hide() sets the flag and openPreferences() clears it in the same turn, so
    // the settings window keeps the keyboard.
    if (!self || !(*self)->keyboardGoesBack_ || (*self)->isVisible()) return;
    (*self)->keyboardGoesBack_ = false;
    (*self)->paster_.returnKeyboard();
  });
}

// Unlike hide(), this leaves keyboardGoesBack_ alone: the keyboard has already moved, and
// returning it would take it from the window the user went to.
void LauncherController::hideAfterFocusLeft() {
  if (!isVisible() || isHiding_) return;
  hidePanel();
}

void LauncherController::openPreferences() {
  handKeyboardOn();
  services_.openPreferences();
}

// The part shared by both ways of hiding. isHiding_ is raised around it because view_->hide() can
// make the focus leave, which would call hideAfterFocusLeft() again. lastHidden_ is what show()
// measures the keeping time from.
void LauncherController::hidePanel() {
  isHiding_ = true;
  view_->hide();
  lastHidden_ = services_.scheduler.now();
  fileSearcher_.stop();
  scriptFilter_.cancel();
  closeActions(true);
  isHiding_ = false;
  // On the next turn of the loop, unless shown again, a hidden panel lets go of what it does
  // not need: the detail pane's content (a show builds it afresh), the pictures of the files
  // it listed, and the heap pages that these, the rows and the file results of the last
  // search were freed into, so that a launcher idling in the tray stays small.
  services_.scheduler.after(std::chrono::milliseconds(0), [weak = std::weak_ptr(self_)] {
    // Checked again here, since the panel may have been shown, or the controller destroyed, after
    // this was queued.
    auto self = weak.lock();
    if (!self || (*self)->isVisible()) return;
    (*self)->presenter_->clearDetail();
    (*self)->services_.icons.dropFilePictures();
    ::malloc_trim(0);
  });
}

// Runs for each change of the field's text, and after edits that change what a search finds. The
// session decides what the text means: a filter for the open action list, the start of a mode, or
// a plain query. Ordinary results are shown at once and file results are merged in later.
void LauncherController::refresh() {
  const TypedEffect effect = session_.typed(view_->text());
  if (effect == TypedEffect::filtersActions) return presenter_->paintActions();
  if (effect == TypedEffect::entersMode) {
    // On entering a mode the session's query can differ from what was typed, so the field is set
    // to match it. The search below reads the session, not the field.
    view_->setText(session_.query());
    presenter_->paintMode();
  }
  LauncherResults results =
      services_.model.engine().launcherResults(session_.query(), session_.mode(), services_.scheduler.now());
  // Cancelled before the branch, so a script started for the previous text cannot deliver its
  // lines over either kind of new result.
  scriptFilter_.cancel();
  if (const auto* filter = std::get_if<SearchResponse::ScriptFilter>(&results.special)) {
    // No lines are shown here; they come through showScriptFilterLines, and until then the earlier
    // ones stay.
    session_.resultsArrived(results);
    fileSearcher_.stop();
    scriptFilter_.start(filter->entry, filter->argument, session_.generation());
    return;
  }
  showResults(results, false);
  if (!results.fileSearch) return fileSearcher_.stop();
  // The generation at the start identifies this keystroke. If the user types on, the session's
  // number moves and the callback drops its files; otherwise they are merged into the copied
  // results with the selection kept.
  const std::uint64_t started = session_.generation();
  fileSearcher_.search(results.fileSearch->term, results.fileSearch->contents, services_.model.settings->search,
                       results.fileSearch->limit,
                       [weak = std::weak_ptr(self_), started, results](std::vector<SearchItem> items) {
                         auto self = weak.lock();
                         if (!self || started != (*self)->session_.generation()) return;
                         (*self)->showResults((*self)->services_.model.engine().mergeFileResults(items, results), true);
                       });
}

void LauncherController::showResults(const LauncherResults& results, bool keepSelection) {
  session_.resultsArrived(results);
  launcher::ResultLines shown = launcher::resultLines(results);
  view_->setCount(shown.count);
  showRows(std::move(shown.lines), keepSelection);
}

// The two parts are independent: a missing count clears the count label, while missing lines leave
// the current lines as they are.
void LauncherController::showScriptFilterLines(ScriptFilterLines lines) {
  view_->setCount(lines.count ? std::optional(launcher::resultCountText(*lines.count)) : std::nullopt);
  if (lines.count) view_->layout();
  if (lines.lines) showRows(std::move(*lines.lines), lines.keepSelection);
}

void LauncherController::showRows(std::vector<ListRow> rows, bool keepSelection) {
  session_.linesArrived(std::move(rows), keepSelection);
  presenter_->paintLines();
}

// Hands out a copy because the session's row may be replaced by the next refresh, which several
// callers set off while still using it.
std::optional<launcher::Row> LauncherController::selectedRow() const {
  const Row* row = session_.selectedRow();
  return row ? std::optional<Row>(*row) : std::nullopt;
}

void LauncherController::select(int index) {
  // Paints only when the session accepts the line, so a refused index leaves the view untouched.
  if (session_.selected(index)) presenter_->paintSelection();
}

void LauncherController::moveSelection(int step, bool wrap) {
  if (auto line = session_.selectionMoved(step, wrap)) select(*line);
}

void LauncherController::reloadKeepingSelection() {
  std::optional<std::string> keptID;
  if (auto row = selectedRow()) keptID = row->result.item.id;
  refresh();
  if (!keptID) return;
  if (const int line = session_.lineOfItem(*keptID); line >= 0) select(line);
}

void LauncherController::togglePin(const ClipboardItem& entry) {
  // The history is edited before the reload, so the new search already sees the change; the edit's
  // return value is the toast's text.
  view_->chrome().showToast(launcher::togglePin(services_.model, entry));
  reloadKeepingSelection();
}

void LauncherController::deleteFromHistory(const ClipboardItem& entry) {
  view_->chrome().showToast(launcher::deleteFromHistory(services_.model, entry));
  reloadKeepingSelection();
}

void LauncherController::saveAsSnippet(const ClipboardItem& entry) {
  // An empty answer means that nothing was saved, and the user hears a beep instead of seeing a
  // toast.
  if (auto saved = launcher::saveAsSnippet(services_.model, entry)) return view_->chrome().showToast(*saved);
  beep();
}

bool LauncherController::handleKey(int key, Qt::KeyboardModifiers modifiers) {
  // Keys is made anew for each key, so nothing can be remembered in it between two presses;
  // lasting state belongs in the session.
  return Keys(*this).handle(key, modifiers);
}

void LauncherController::setFieldText(const std::string& text) {
  // The session learns the text before the view does, so if the view's change sets off a refresh,
  // the session already holds the same text.
  session_.queryReplaced(text);
  view_->setText(text);
}

// Does not search again: the lines still belong to the mode that was left until the caller
// refreshes, as chipClicked does.
void LauncherController::clearMode() {
  session_.modeLeft();
  presenter_->paintMode();
}

// One press undoes one thing, the action list before the mode. The field gets the focus back in
// every case, so typing can go on.
void LauncherController::chipClicked() {
  if (session_.actionsOpen()) {
    closeActions(true);
  } else if (session_.mode()) {
    clearMode();
    refresh();
  }
  view_->focusField();
}

}  // namespace vesk
