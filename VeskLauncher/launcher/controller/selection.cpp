// The selected line of the result table: reading it, moving it, mirroring it into the table.
#include "launcher/controller/launcher_controller.hpp"
#include "launcher/views/results_table_view.hpp"

namespace vesk {

const std::vector<launcher::ListRow>& LauncherController::listRows() const { return table_->results().lines(); }

int LauncherController::selectedIndex() const { return table_->results().selectedIndex(); }

// Returns a copy, so it stays usable after the table's lines are replaced; empty when the selected
// line is a header or there is none.
std::optional<launcher::Row> LauncherController::selectedRow() const {
  const ResultsModel& model = table_->results();
  if (const launcher::ListRow* line = model.line(model.selectedIndex()))
    if (const Row* row = line->asItem()) return *row;
  return std::nullopt;
}

// The values are line numbers in the whole table, headers counted, so they can go straight to
// select.
std::vector<int> LauncherController::visibleItemRows() const {
  std::vector<int> items;
  const std::vector<ListRow>& rows = listRows();
  for (int i = 0; i < static_cast<int>(rows.size()); ++i)
    if (rows[i].asItem()) items.push_back(i);
  return items;
}

int LauncherController::lineOfItem(const std::string& id) const {
  const std::vector<ListRow>& rows = listRows();
  for (int i = 0; i < static_cast<int>(rows.size()); ++i)
    if (const Row* row = rows[i].asItem(); row && row->result.item.id == id) return i;
  return -1;
}

void LauncherController::select(int index) {
  ResultsModel& model = table_->results();
  // An index the model refuses leaves selection, detail and footer untouched.
  if (!model.canSelect(index)) return;
  model.select(index);
  syncSelection();
  updateDetail();
  updateFooter();
}

void LauncherController::moveSelection(int step, bool wrap) {
  const std::vector<int> items = visibleItemRows();
  if (items.empty()) return;
  const int count = static_cast<int>(items.size());
  auto at = std::find(items.begin(), items.end(), selectedIndex());
  // With no item selected, counting starts at the first item, so a step of 1 lands on the second.
  int target = (at == items.end() ? 0 : static_cast<int>(at - items.begin())) + step;
  // A negative number has a negative remainder in C++, hence the added count: with three items, a
  // step of -1 from the first gives -1 + 3 = 2, the last. Without wrapping the same step stays at
  // 0.
  target = wrap ? ((target % count) + count) % count : std::min(count - 1, std::max(0, target));
  select(items[target]);
}

// The first result of a section is shown together with its section's title.
void LauncherController::syncSelection() {
  const ResultsModel& model = table_->results();
  const int selected = model.selectedIndex();
  if (!model.line(selected)) return;
  if (const launcher::ListRow* above = model.line(selected - 1); above && above->asHeader())
    table_->scrollTo(model.index(selected - 1), QAbstractItemView::EnsureVisible);
  // Comes last so that the selected line wins if the view cannot hold it and the header together.
  table_->scrollTo(model.index(selected), QAbstractItemView::EnsureVisible);
}

void LauncherController::reloadKeepingSelection() {
  std::optional<std::string> keptID;
  // Remembered by id because the refresh may move the row to another line; if the id is gone, the
  // selection is left as refresh set it.
  if (auto row = selectedRow()) keptID = row->result.item.id;
  refresh();
  if (!keptID) return;
  if (const int line = lineOfItem(*keptID); line >= 0) select(line);
}

}  // namespace vesk
