// The controller's glue: each event of the views applied to the session, and what the
// session then says painted into the views.
#include "launcher/controller/launcher_controller.hpp"

#include <malloc.h>

#include "content/theme_built_ins.hpp"
#include "launcher/controller/clipboard_history_edits.hpp"
#include "launcher/controller/launcher_presenter.hpp"
#include "launcher/controller/script_filter_rows.hpp"
#include "launcher/theme/dark_appearance.hpp"
#include "launcher/views/launcher_panel.hpp"
#include "model/pipeline.hpp"

namespace vesk {

using launcher::TypedEffect;

namespace {

// The detail pane's picture of a file, in points.
constexpr QSize kThumbnailPoints{300, 220};

}  // namespace

LauncherController::LauncherController(LauncherControllerServices services)
    : services_(std::move(services)),
      itemActions_(ItemActionServices{services_.workspace, services_.processes, services_.alerts, services_.notifications}),
      describer_(services_.model, services_.icons, services_.fileTypes, services_.scheduler),
      fileSearcher_(services_.fileIndex),
      thumbnails_(services_.thumbnailCache),
      paster_(PasterServices{services_.model, services_.scheduler, services_.clipboard, services_.keys,
                             services_.applications, services_.snippets}),
      self_(std::make_shared<LauncherController*>(this)),
      scriptFilter_(ScriptFilterRunServices{
          services_.model, services_.scheduler, services_.scriptRunners, [this] { return session_.generation(); },
          [this] { return isVisible(); }, [this]() -> const std::vector<ListRow>& { return session_.lines(); },
          [this](ScriptFilterLines lines) { showScriptFilterLines(std::move(lines)); }}) {
  const Theme theme = BuiltInThemes::liquidGlass();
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
      LauncherViewEvents{
          [this] { refresh(); }, [this](int key, Qt::KeyboardModifiers modifiers) { return handleKey(key, modifiers); },
          [this](int row, int modifier) { rowClicked(row, modifier); }, [this] { chipClicked(); },
          [this](int index) { actionClicked(index); }, [this] { hide(); },
          [this] {
            services_.scheduler.after(std::chrono::milliseconds(0), [weak = std::weak_ptr(self_)] {
              if (auto self = weak.lock()) (*self)->applyTheme((*self)->services_.model.activeTheme());
            });
          }});
  chrome_ = &view_->chrome();
  applyTheme(services_.model.activeTheme());

  std::weak_ptr<LauncherController*> weak = self_;
  auto reapply = [weak] {
    if (auto self = weak.lock()) (*self)->applyTheme((*self)->services_.model.activeTheme());
  };
  // The theme id and the custom themes; other settings changes leave the theme alone.
  cancellables_.push_back(services_.model.settings.subscribe(pipeline::dropFirst<AppSettings>(
      pipeline::map<AppSettings, std::string>([](const AppSettings& settings) { return settings.themeID; },
                                              pipeline::removeDuplicates<std::string>([reapply](const std::string&) {
                                                reapply();
                                              })))));
  cancellables_.push_back(services_.model.customThemes.subscribe(
      pipeline::dropFirst<std::vector<Theme>>([reapply](const std::vector<Theme>&) { reapply(); })));
}

LauncherController::~LauncherController() {
  scriptFilter_.cancel();
  fileSearcher_.stop();
  self_.reset();
  view_.reset();
}

void LauncherController::show(std::optional<std::string> query, std::uint32_t userTime) {
  const AppSettings& settings = services_.model.settings.get();
  closeActions(false);
  const Date now = services_.scheduler.now();
  const bool keep = settings.keepQuerySeconds > 0 && now.secondsSince(lastHidden_) <= settings.keepQuerySeconds;
  session_.shown(keep);
  if (!keep) view_->setText("");
  if (query) setFieldText(*query);
  if (!isVisible()) paster_.rememberActiveWindow();
  updateModeChip();
  refresh();
  positionPanel();
  view_->present(userTime);
  updatePlaceholder();
}

void LauncherController::hide() {
  if (!isVisible() || isHiding_) return;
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
    auto self = weak.lock();
    if (!self || (*self)->isVisible()) return;
    (*self)->chrome_->setDetail(std::nullopt);
    (*self)->services_.icons.dropFilePictures();
    ::malloc_trim(0);
  });
}

void LauncherController::refresh() {
  const TypedEffect effect = session_.typed(view_->text());
  if (effect == TypedEffect::filtersActions) {
    chrome_->setActions(session_.shownActions());
    chrome_->setSelectedAction(session_.highlightedAction());
    return;
  }
  if (effect == TypedEffect::entersMode) {
    view_->setText(session_.query());
    updateModeChip();
    updatePlaceholder();
  }
  LauncherResults results = services_.model.engine().launcherResults(session_.query(), session_.mode(), services_.scheduler.now());
  scriptFilter_.cancel();
  if (const auto* filter = std::get_if<SearchResponse::ScriptFilter>(&results.special)) {
    session_.resultsArrived(results);
    fileSearcher_.stop();
    scriptFilter_.start(filter->entry, filter->argument, session_.generation());
    return;
  }
  showResults(results, false);
  if (!results.fileSearch) return fileSearcher_.stop();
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

void LauncherController::showScriptFilterLines(ScriptFilterLines lines) {
  view_->setCount(lines.count ? std::optional(launcher::resultCountText(*lines.count)) : std::nullopt);
  if (lines.count) view_->layout();
  if (lines.lines) showRows(std::move(*lines.lines), lines.keepSelection);
}

void LauncherController::showRows(std::vector<ListRow> rows, bool keepSelection) {
  session_.linesArrived(std::move(rows), keepSelection);
  view_->setLines(session_.sharedLines(), session_.selectedLine());
  updateDetail();
  updateFooter();
}

std::optional<launcher::Row> LauncherController::selectedRow() const {
  const Row* row = session_.selectedRow();
  return row ? std::optional<Row>(*row) : std::nullopt;
}

void LauncherController::select(int index) {
  if (!session_.selected(index)) return;
  view_->select(index);
  updateDetail();
  updateFooter();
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

void LauncherController::showActions() {
  if (session_.actionsOpen()) return;
  auto row = selectedRow();
  if (!row || row->result.item.id.starts_with("info:")) return;
  std::vector<LauncherAction> entries = actions(*row);
  if (entries.empty()) return;
  session_.actionsOpened(*row, std::move(entries));
  view_->setText("");
  std::string title = row->result.item.title;
  for (char& c : title)
    if (c == '\n') c = ' ';
  chrome_->setActionsTitle(title);
  chrome_->setActionsIcon(services_.icons.icon(row->result.item, 64, row->iconDirectory));
  chrome_->setSelectedAction(session_.highlightedAction());
  chrome_->setActions(session_.shownActions());
  updateModeChip();
  updatePlaceholder();
  updateFooter();
}

void LauncherController::closeActions(bool restoreQuery) {
  if (!session_.actionsOpen()) return;
  session_.actionsClosed(restoreQuery);
  chrome_->setActions(std::nullopt);
  if (restoreQuery) view_->setText(session_.query());
  updateModeChip();
  updatePlaceholder();
  updateDetail();
  updateFooter();
}

void LauncherController::performSelectedAction() {
  const LauncherAction* highlighted = session_.highlightedEntry();
  if (!highlighted) return beep();
  LauncherAction chosen = *highlighted;
  closeActions(true);
  if (chosen.perform) chosen.perform();
}

void LauncherController::moveActionSelection(int step) {
  if (session_.shownActions().empty()) return;
  session_.actionHighlightMoved(step);
  chrome_->setSelectedAction(session_.highlightedAction());
}

void LauncherController::actionClicked(int index) {
  session_.actionHighlighted(index);
  chrome_->setSelectedAction(index);
  performSelectedAction();
}

void LauncherController::togglePin(const ClipboardItem& entry) {
  chrome_->showToast(launcher::togglePin(services_.model, entry));
  reloadKeepingSelection();
}

void LauncherController::deleteFromHistory(const ClipboardItem& entry) {
  chrome_->showToast(launcher::deleteFromHistory(services_.model, entry));
  reloadKeepingSelection();
}

void LauncherController::saveAsSnippet(const ClipboardItem& entry) {
  if (auto saved = launcher::saveAsSnippet(services_.model, entry)) return chrome_->showToast(*saved);
  beep();
}

bool LauncherController::handleKey(int key, Qt::KeyboardModifiers modifiers) {
  const auto found = launcher::launcherKey(key, modifiers);
  if (!found) return false;
  if (const auto* command = std::get_if<launcher::EditingCommand>(&*found)) return doCommand(*command, modifiers);
  if (const auto* shortcut = std::get_if<launcher::Shortcut>(&*found)) return doShortcut(*shortcut);
  return performNumberedRow(std::get<launcher::NumberedRow>(*found).number);
}

void LauncherController::applyTheme(const Theme& theme) {
  view_->setTheme(theme, LauncherStyle(theme, isDarkAppearance(services_.colorScheme)));
  updatePlaceholder();
  updateModeChip();
}

void LauncherController::setFieldText(const std::string& text) {
  session_.queryReplaced(text);
  view_->setText(text);
}

void LauncherController::clearMode() {
  session_.modeLeft();
  updateModeChip();
  updatePlaceholder();
}

void LauncherController::chipClicked() {
  if (session_.actionsOpen()) {
    closeActions(true);
  } else if (session_.mode()) {
    clearMode();
    refresh();
  }
  view_->focusField();
}

void LauncherController::updateModeChip() {
  const auto chip = launcher::chipFor(session_);
  view_->setChip(chip ? chip->symbol : "", chip ? chip->text : "");
}

void LauncherController::updatePlaceholder() { view_->setPlaceholder(launcher::placeholderFor(session_)); }

void LauncherController::updateFooter() {
  auto content = launcher::footerFor(session_, services_.model.settings->clipboard.enabled);
  if (!content) return;
  chrome_->setFooterText(std::move(content->text));
  chrome_->setHints(std::move(content->hints));
}

void LauncherController::updateDetail() {
  if (session_.actionsOpen()) return;
  const Row* row = session_.selectedRow();
  if (!row) return chrome_->setDetail(std::nullopt);
  DetailContent detail = describer_.detail(row->result.item, row->iconDirectory);
  const std::string id = detail.id;
  chrome_->setDetail(std::move(detail));
  const auto path = launcher::thumbnailPath(row->result.item);
  if (!path) return;
  const double scale = view_->panel().devicePixelRatioF();
  const QSize pixels(static_cast<int>(kThumbnailPoints.width() * scale), static_cast<int>(kThumbnailPoints.height() * scale));
  thumbnails_.request(*path, pixels, [weak = std::weak_ptr(self_), id, scale](QImage image) {
    auto self = weak.lock();
    if (!self) return;
    image.setDevicePixelRatio(scale);
    (*self)->applyThumbnail(id, image);
  });
}

}  // namespace vesk
