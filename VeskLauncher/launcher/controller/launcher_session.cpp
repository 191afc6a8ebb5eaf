/*
 * Keeps the launcher's state consistent from one event to the next. Typed text either filters the
 * open action list or starts a new search generation, whose answer and lines then arrive in
 * separate calls. The selection is an index into the current lines and is worked out anew whenever
 * they are replaced. The action list borrows the query text for its filter, so opening it sets the
 * real query aside and closing it can put that back.
 */
#include "launcher/controller/launcher_session.hpp"

#include <algorithm>

#include <unicode/uchar.h>

#include "foundation/text.hpp"

namespace vesk::launcher {

namespace {

// Simple case folding, scalar by scalar, as a text field's case-insensitive search compares.
std::u32string folded(std::string_view text) {
  // Each scalar folds to exactly one other, so "É" matches "é" but "ß" does not match "ss".
  std::u32string out;
  for (char32_t scalar : text::scalars(text))
    out.push_back(static_cast<char32_t>(u_foldCase(static_cast<UChar32>(scalar), U_FOLD_CASE_DEFAULT)));
  return out;
}

}  // namespace

const Row* LauncherSession::itemAt(int line) const {
  // Tested before the cast to an unsigned index; a selection of -1 ends here as "no row".
  if (line < 0 || line >= static_cast<int>(lines_->size())) return nullptr;
  return (*lines_)[static_cast<std::size_t>(line)].asItem();
}

std::vector<int> LauncherSession::itemLines() const {
  std::vector<int> items;
  for (int i = 0; i < static_cast<int>(lines_->size()); ++i)
    if ((*lines_)[static_cast<std::size_t>(i)].asItem()) items.push_back(i);
  return items;
}

int LauncherSession::lineOfItem(const std::string& id) const {
  for (int i = 0; i < static_cast<int>(lines_->size()); ++i)
    if (const Row* row = (*lines_)[static_cast<std::size_t>(i)].asItem(); row && row->result.item.id == id) return i;
  return -1;
}

void LauncherSession::shown(bool keepsQuery) {
  // Reset even when the query is kept, so an earlier choice does not hold the selection in the new
  // showing.
  selectionChosen_ = false;
  if (keepsQuery) return;
  mode_.reset();
  query_.clear();
}

TypedEffect LauncherSession::typed(std::string text) {
  query_ = std::move(text);
  if (actionsOpen()) {
    filterActions();
    return TypedEffect::filtersActions;
  }
  // Filtering actions returns before this, so late answers to the search behind the list still
  // match their generation.
  ++generation_;
  selectionChosen_ = false;
  // Inside a mode no further prefix is looked for; the text is searched as typed.
  if (mode_) return TypedEffect::searches;
  auto detected = detectLauncherMode(query_);
  if (!detected) return TypedEffect::searches;
  mode_ = detected->mode;
  query_ = detected->rest;
  return TypedEffect::entersMode;
}

void LauncherSession::queryReplaced(std::string text) { query_ = std::move(text); }

void LauncherSession::modeEntered(LauncherMode mode) { mode_ = mode; }

void LauncherSession::modeLeft() { mode_.reset(); }

void LauncherSession::resultsArrived(LauncherResults results) { results_ = std::move(results); }

void LauncherSession::linesArrived(std::vector<ListRow> lines, bool keepSelection) {
  std::optional<std::string> keptID;
  // Read from the old lines, so this must come before lines_ is replaced.
  if (keepSelection && selectionChosen_)
    if (const Row* row = selectedRow()) keptID = row->result.item.id;
  int selected = -1;
  for (int i = 0; i < static_cast<int>(lines.size()); ++i) {
    const Row* item = lines[static_cast<std::size_t>(i)].asItem();
    if (!item) continue;
    if (keptID && item->result.item.id == *keptID) {
      selected = i;
      break;
    }
    // The first item is the fallback while the search for the kept id goes on. With B chosen, new
    // lines of header, X, A, B first give 1, then 3; without B it stays 1, and without any item
    // -1.
    if (selected < 0) selected = i;
    if (!keptID) break;
  }
  // A new vector replaces the old one instead of changing it, so a table still sharing the old
  // lines sees them intact. Row pointers taken earlier last only as long as someone holds that
  // vector.
  lines_ = std::make_shared<const std::vector<ListRow>>(std::move(lines));
  selected_ = selected;
}

bool LauncherSession::selected(int line) {
  if (!itemAt(line)) return false;
  selected_ = line;
  selectionChosen_ = true;
  return true;
}

std::optional<int> LauncherSession::selectionMoved(int step, bool wrap) const {
  const std::vector<int> items = itemLines();
  if (items.empty()) return std::nullopt;
  const int count = static_cast<int>(items.size());
  auto at = std::find(items.begin(), items.end(), selected_);
  // When the selection is not on an item line, the step counts from the first item.
  int target = (at == items.end() ? 0 : static_cast<int>(at - items.begin())) + step;
  target = wrap ? ((target % count) + count) % count : std::min(count - 1, std::max(0, target));
  return items[static_cast<std::size_t>(target)];
}

void LauncherSession::actionsOpened(Row target, std::vector<LauncherAction> actions) {
  // The query is moved out, then cleared, since a moved-from string has no specified content; the
  // filter has to start empty.
  savedQuery_ = std::move(query_);
  query_.clear();
  actionTarget_ = std::move(target);
  allActions_ = std::move(actions);
  shownActions_ = allActions_;
  highlighted_ = 0;
}

void LauncherSession::actionsClosed(bool restoreQuery) {
  // A second close must not overwrite the current query with the saved one.
  if (!actionsOpen()) return;
  actionTarget_.reset();
  allActions_.clear();
  shownActions_.clear();
  if (restoreQuery) query_ = savedQuery_;
}

void LauncherSession::actionHighlightMoved(int step) {
  if (shownActions_.empty()) return;
  const int count = static_cast<int>(shownActions_.size());
  highlighted_ = (((highlighted_ + step) % count) + count) % count;
}

// The index is stored unchecked; highlightedEntry() does the range test.
void LauncherSession::actionHighlighted(int index) { highlighted_ = index; }

const LauncherAction* LauncherSession::highlightedEntry() const {
  if (highlighted_ < 0 || highlighted_ >= static_cast<int>(shownActions_.size())) return nullptr;
  return &shownActions_[static_cast<std::size_t>(highlighted_)];
}

void LauncherSession::filterActions() {
  highlighted_ = 0;
  const std::string term = text::trimmedSpacesAndTabs(query_);
  if (term.empty()) {
    shownActions_ = allActions_;
    return;
  }
  const std::u32string wanted = folded(term);
  // Refilled from the full list, not narrowed further, so deleting a character brings entries
  // back. Pointers from highlightedEntry() do not outlive this.
  shownActions_.clear();
  for (const LauncherAction& entry : allActions_)
    if (folded(entry.title).find(wanted) != std::u32string::npos) shownActions_.push_back(entry);
}

}  // namespace vesk::launcher
