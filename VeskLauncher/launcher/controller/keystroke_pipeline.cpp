// Showing and hiding the panel, and the road of one keystroke: the field's text to the
// engine's answer, the answer to lines, late file results merged in.
#include <malloc.h>

#include <QLabel>

#include "launcher/controller/launcher_controller.hpp"
#include "launcher/controller/script_filter_rows.hpp"
#include "launcher/views/launcher_panel.hpp"
#include "launcher/views/results_table_view.hpp"
#include "launcher/views/search_field.hpp"
#include "platform/window_activation.hpp"

namespace vesk {

void LauncherController::show(std::optional<std::string> query, std::uint32_t userTime) {
  const AppSettings& settings = services_.model.settings.get();
  closeActions(false);
  const Date now = services_.scheduler.now();
  // A setting of 0 turns keeping off. With 60, a panel hidden 45 seconds ago keeps its text and
  // mode, and one hidden 61 seconds ago starts empty.
  const bool keep = settings.keepQuerySeconds > 0 && now.secondsSince(lastHidden_) <= settings.keepQuerySeconds;
  if (!keep) {
    mode_.reset();
    setFieldText("");
  }
  if (query) setFieldText(*query);
  // Recorded only while the panel is hidden: once it is up, the active window may be the panel
  // itself, and the window recorded earlier must survive.
  if (!panel_->isVisible()) {
    auto active = services_.applications.current();
    previousWindow_ = active ? std::optional<WindowId>(active->window) : std::nullopt;
  }
  updateModeChip();
  // The lines are filled before the panel is placed and shown, so it does not appear with those of
  // the last search.
  refresh();
  positionPanel();
  panel_->show();
  panel_->raise();
  requestActivation(*panel_, userTime);
  searchField_->setFocus();
  searchField_->selectAll();
  updatePlaceholder();
}

void LauncherController::hide() {
  // isHiding_ stops a second pass when hiding the panel, or closing the actions below, leads back
  // into this method.
  if (!panel_->isVisible() || isHiding_) return;
  isHiding_ = true;
  panel_->hide();
  lastHidden_ = services_.scheduler.now();
  fileSearcher_.stop();
  cancelScriptFilter();
  closeActions(true);
  isHiding_ = false;
  // On the next turn of the loop, unless shown again, a hidden panel lets go of what it does
  // not need: the detail pane's content (a show builds it afresh), the pictures of the files
  // it listed, and the heap pages that these, the rows and the file results of the last
  // search were freed into, so that a launcher idling in the tray stays small.
  services_.scheduler.after(std::chrono::milliseconds(0), [weak = std::weak_ptr(self_)] {
    // By the next turn the controller may be destroyed or the panel shown again; in either case
    // nothing may be dropped.
    auto self = weak.lock();
    if (!self || (*self)->isVisible()) return;
    (*self)->chrome_->setDetail(std::nullopt);
    (*self)->services_.icons.dropFilePictures();
    ::malloc_trim(0);
  });
}

void LauncherController::refresh() {
  std::string text = fieldText();
  // While an action list is open the field filters that list. The generation stays as it is, so a
  // file search already running still counts as current.
  if (actionTarget_) {
    filterActions(text);
    return;
  }
  // Raised before any search starts, so that answers to earlier keystrokes no longer match in
  // receiveFileResults.
  ++generation_;
  // A mode is looked for only when none is set. The text left after detection replaces the field's
  // text and is what gets searched.
  if (!mode_) {
    if (auto detected = detectLauncherMode(text)) {
      mode_ = detected->mode;
      text = detected->rest;
      setFieldText(text);
      updateModeChip();
      updatePlaceholder();
    }
  }
  LauncherResults results = services_.model.engine().launcherResults(text, mode_, services_.scheduler.now());
  cancelScriptFilter();
  if (const auto* filter = std::get_if<SearchResponse::ScriptFilter>(&results.special)) {
    // Only the answer is stored here; applyResults is skipped, so this branch itself does not
    // touch the lines on screen.
    current_ = results;
    fileSearcher_.stop();
    runScriptFilter(filter->entry, filter->argument, generation_);
    return;
  }
  applyResults(results, false);
  if (results.fileSearch) {
    std::weak_ptr<LauncherController*> weak = self_;
    const std::uint64_t started = generation_;
    // The callback carries a copy of the results that started the search, so the files are merged
    // into that answer. It reaches the controller through a weak pointer because it may outlive
    // it.
    fileSearcher_.search(results.fileSearch->term, results.fileSearch->contents, services_.model.settings->search,
                         results.fileSearch->limit, [weak, started, results](std::vector<SearchItem> items) {
                           if (auto self = weak.lock()) (*self)->receiveFileResults(std::move(items), started, results);
                         });
  } else {
    fileSearcher_.stop();
  }
}

void LauncherController::applyResults(const LauncherResults& results, bool keepSelection) {
  current_ = results;
  std::vector<ListRow> lines;
  std::size_t count = 0;
  for (const ResultSection& section : results.sections) {
    // An empty section gets no header. A section with two files and one "info:" row gives four
    // lines, header included, but adds only 2 to the count.
    if (section.results.empty()) continue;
    lines.push_back(ListRow::header(section.title, section.hint));
    for (const RankedResult& result : section.results) {
      lines.push_back(ListRow::item(Row{result, std::nullopt, std::nullopt}));
      if (!result.item.id.starts_with("info:")) ++count;
    }
  }
  countLabel_->setText(QString::fromStdString(launcher::resultCountText(count)));
  countLabel_->setVisible(count != 0 && !results.isEmptyQuery);
  showRows(std::move(lines), keepSelection);
}

// Selects the line with the previously selected item's id, else the first item, else -1 when there
// are only headers. For header, a, b, header, c with c kept, selected is first 1 and then 4; with
// nothing kept the loop stops at 1. The id must be read before setLines replaces the old lines.
void LauncherController::showRows(std::vector<ListRow> rows, bool keepSelection) {
  std::optional<std::string> keptID;
  if (keepSelection)
    if (auto row = selectedRow()) keptID = row->result.item.id;
  int selected = -1;
  for (int i = 0; i < static_cast<int>(rows.size()); ++i) {
    const Row* item = rows[i].asItem();
    if (!item) continue;
    if (keptID && item->result.item.id == *keptID) {
      selected = i;
      break;
    }
    if (selected < 0) selected = i;
    if (!keptID) break;
  }
  table_->results().setLines(std::move(rows), selected);
  syncSelection();
  layoutViews();
  updateDetail();
  updateFooter();
}

void LauncherController::receiveFileResults(std::vector<SearchItem> items, std::uint64_t generation,
                                            const LauncherResults& results) {
  // A keystroke since the search began has raised generation_, so these files answer an older text
  // and are dropped.
  if (generation != generation_) return;
  applyResults(services_.model.engine().mergeFileResults(items, results), true);
}

void LauncherController::setFieldText(const std::string& text) {
  searchField_->setText(QString::fromStdString(text));
  // Puts the cursor behind the text without selecting it, so typing continues at the end.
  searchField_->end(false);
}

std::string LauncherController::fieldText() const { return searchField_->text().toStdString(); }

}  // namespace vesk
