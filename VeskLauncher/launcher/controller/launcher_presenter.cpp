/*
 * Turns the session's state into what the launcher panel displays. The free functions derive plain
 * values from the session or an answer, and the presenter's paint methods hand those to the view,
 * reading the session afresh on each call. The session therefore has to be changed first and
 * painted afterwards. The detail pane is filled in two steps: its text at once, its picture when
 * the thumbnail loader answers, matched to the pane by item id.
 */
#include "launcher/controller/launcher_presenter.hpp"

#include <sys/stat.h>

#include "launcher/controller/placeholder_text.hpp"
#include "launcher/controller/script_filter_rows.hpp"
#include "launcher/describer/item_describer.hpp"
#include "launcher/views/launcher_panel.hpp"
#include "launcher/views/launcher_view.hpp"
#include "model/app_model.hpp"
#include "model/pipeline.hpp"
#include "ui/theme/dark_appearance.hpp"

namespace vesk::launcher {

namespace {

// The detail pane's picture of a file, in points.
constexpr QSize kThumbnailPoints{300, 220};

}  // namespace

ResultLines resultLines(const LauncherResults& results) {
  ResultLines out;
  std::size_t count = 0;
  for (const ResultSection& section : results.sections) {
    // A section without results gets no header either, so no title stands alone in the list.
    if (section.results.empty()) continue;
    out.lines.push_back(ListRow::header(section.title, section.hint));
    for (const RankedResult& result : section.results) {
      out.lines.push_back(ListRow::item(Row{result, std::nullopt, std::nullopt}));
      // Rows whose id starts with "info:" are listed but not counted: two files and one such row
      // give a count of 2.
      if (!result.item.id.starts_with("info:")) ++count;
    }
  }
  if (count != 0 && !results.isEmptyQuery) out.count = resultCountText(count);
  return out;
}

std::optional<FooterContent> footerFor(const LauncherSession& session, bool clipboardHistoryEnabled) {
  FooterInput input;
  input.actionsOpen = session.actionsOpen();
  const std::optional<LauncherResults>& results = session.results();
  input.hasResults = results.has_value();
  // Without an answer these inputs keep their defaults, and hasResults tells footerContent() so.
  if (results) {
    if (results->navigation) input.typedDirectory = results->navigation->typedDirectory;
    input.isCalculation = results->isCalculation;
    input.isEmptyQuery = results->isEmptyQuery;
  }
  input.mode = session.mode();
  input.clipboardHistoryEnabled = clipboardHistoryEnabled;
  if (const Row* row = session.selectedRow()) {
    input.selectedKind = row->result.item.kind;
    input.selectedTitle = row->result.item.title;
    input.selectedLearnedBoost = row->result.learnedBoost;
  }
  return footerContent(input);
}

std::optional<ModeChipContent> chipFor(const LauncherSession& session) {
  std::optional<std::string> actionsTitle;
  if (session.actionTarget()) actionsTitle = session.actionTarget()->result.item.title;
  return modeChipContent(actionsTitle, session.mode());
}

std::string placeholderFor(const LauncherSession& session) {
  return placeholderText(session.actionsOpen(), session.mode());
}

std::optional<std::string> thumbnailPath(const SearchItem& item) {
  // The cheap tests come first, so the file system is asked only about file results that have a
  // path and are no bundle.
  if (item.kind != ItemKind::file || !item.path || item.path->ends_with(".app")) return std::nullopt;
  struct stat info {};
  // stat() follows symbolic links, so a link to a folder is turned away like the folder itself,
  // and a broken link fails here.
  if (::stat(item.path->c_str(), &info) != 0 || S_ISDIR(info.st_mode)) return std::nullopt;
  return item.path;
}

// The cache path is read from services_, not from the parameter, which has been moved from by
// then. This relies on services_ being declared before thumbnails_.
LauncherPresenter::LauncherPresenter(const LauncherSession& session, LauncherView& view, Services services)
    : session_(session), view_(view), services_(std::move(services)), thumbnails_(services_.thumbnailCache) {
  // Both subscriptions below drop their first value, so this call is what paints the initial
  // theme.
  applyTheme(services_.model.activeTheme());
  auto reapply = [this] { applyTheme(services_.model.activeTheme()); };
  // The theme id and the custom themes; other settings changes leave the theme alone.
  subscriptions_.push_back(
      services_.model.settings.subscribe(pipeline::dropFirst<AppSettings>(pipeline::map<AppSettings, std::string>(
          [](const AppSettings& settings) { return settings.themeID; },
          pipeline::removeDuplicates<std::string>([reapply](const std::string&) { reapply(); })))));
  // No duplicates are removed here: an edited custom theme can keep its id, which the subscription
  // above would not notice.
  subscriptions_.push_back(services_.model.customThemes.subscribe(
      pipeline::dropFirst<std::vector<Theme>>([reapply](const std::vector<Theme>&) { reapply(); })));
}

void LauncherPresenter::paintLines() {
  view_.setLines(session_.sharedLines(), session_.selectedLine());
  paintDetail();
  paintFooter();
}

void LauncherPresenter::paintSelection() {
  view_.select(session_.selectedLine());
  paintDetail();
  paintFooter();
}

void LauncherPresenter::paintMode() {
  const auto chip = chipFor(session_);
  view_.setChip(chip ? chip->symbol : "", chip ? chip->text : "");
  view_.setPlaceholder(placeholderFor(session_));
}

void LauncherPresenter::paintFooter() {
  auto content = footerFor(session_, services_.model.settings->clipboard.enabled);
  if (!content) return;
  view_.chrome().setFooterText(std::move(content->text));
  view_.chrome().setHints(std::move(content->hints));
}

void LauncherPresenter::paintDetail() {
  // The selection's detail is caught up by paintActionsClosed().
  if (session_.actionsOpen()) return;
  const Row* row = session_.selectedRow();
  if (!row) return clearDetail();
  DetailContent detail = services_.describer.detail(row->result.item, row->iconDirectory);
  // Copied before the detail is moved into the pane; the thumbnail's answer needs it later.
  const std::string id = detail.id;
  view_.chrome().setDetail(std::move(detail));
  const auto path = thumbnailPath(row->result.item);
  if (!path) return;
  // A ratio of 2 asks for 600 x 440 pixels. The callback keeps this ratio, so the picture is
  // measured by the scale it was requested for, even if the panel's has changed since.
  const double scale = view_.panel().devicePixelRatioF();
  const QSize pixels(static_cast<int>(kThumbnailPoints.width() * scale),
                     static_cast<int>(kThumbnailPoints.height() * scale));
  // The loader drops the answer once it is gone, and it goes with this presenter.
  thumbnails_.request(*path, pixels, [this, id, scale](QImage image) {
    // With the ratio set, 600 x 440 pixels at 2 are drawn as 300 x 220 points.
    image.setDevicePixelRatio(scale);
    applyThumbnail(id, image);
  });
}

void LauncherPresenter::clearDetail() { view_.chrome().setDetail(std::nullopt); }

// Call this after the session's actionsOpened(): the target is dereferenced without a test, and
// paintMode() needs it to put the row's title in the chip.
void LauncherPresenter::paintActionsOpened() {
  const SearchItem& item = session_.actionTarget()->result.item;
  std::string title = item.title;
  for (char& c : title)
    if (c == '\n') c = ' ';
  LauncherChrome& chrome = view_.chrome();
  chrome.setActionsTitle(title);
  chrome.setActionsIcon(services_.icons.icon(item, 64, session_.actionTarget()->iconDirectory));
  chrome.setSelectedAction(session_.highlightedAction());
  chrome.setActions(session_.shownActions());
  paintMode();
  paintFooter();
}

// Call this after the session's actionsClosed(); while a target is still set, paintDetail()
// returns early and the chip keeps the row's title.
void LauncherPresenter::paintActionsClosed() {
  view_.chrome().setActions(std::nullopt);
  paintMode();
  paintDetail();
  paintFooter();
}

// Filtering puts the highlight back to the first entry, so it is painted along with the entries.
void LauncherPresenter::paintActions() {
  view_.chrome().setActions(session_.shownActions());
  paintActionHighlight();
}

void LauncherPresenter::paintActionHighlight() { view_.chrome().setSelectedAction(session_.highlightedAction()); }

void LauncherPresenter::applyTheme(const Theme& theme) {
  view_.setTheme(theme, LauncherStyle(theme, isDarkAppearance(services_.colorScheme)));
  paintMode();
}

void LauncherPresenter::applyThumbnail(const std::string& id, const QImage& image) {
  const auto& detail = view_.chrome().detail();
  // If the user moves from A to B before A's picture arrives, the pane holds B's id and the
  // picture is dropped; a cleared pane drops it too.
  if (!detail || detail->id != id) return;
  view_.chrome().setDetailHero(hero::Picture{LauncherIcon{image, false}});
}

}  // namespace vesk::launcher
