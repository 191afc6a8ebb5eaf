// The selected line of the result table: reading it, moving it, mirroring it into the table.
#include "launcher/controller/launcher_controller.hpp"
#include "launcher/views/results_table_view.hpp"

namespace vesk {

std::optional<launcher::Row> LauncherController::selectedRow() const {
  if (selectedIndex_ < 0 || selectedIndex_ >= static_cast<int>(listRows_.size())) return std::nullopt;
  if (const Row* row = listRows_[selectedIndex_].asItem()) return *row;
  return std::nullopt;
}

std::vector<int> LauncherController::visibleItemRows() const {
  std::vector<int> items;
  for (int i = 0; i < static_cast<int>(listRows_.size()); ++i)
    if (listRows_[i].asItem()) items.push_back(i);
  return items;
}

void LauncherController::select(int index) {
  if (index < 0 || index >= static_cast<int>(listRows_.size()) || !listRows_[index].asItem()) return;
  selectedIndex_ = index;
  table_->results().select(index);
  syncSelection();
  updateDetail();
  updateFooter();
}

void LauncherController::moveSelection(int step, bool wrap) {
  const std::vector<int> items = visibleItemRows();
  if (items.empty()) return;
  const int count = static_cast<int>(items.size());
  auto at = std::find(items.begin(), items.end(), selectedIndex_);
  int target = (at == items.end() ? 0 : static_cast<int>(at - items.begin())) + step;
  target = wrap ? ((target % count) + count) % count : std::min(count - 1, std::max(0, target));
  select(items[target]);
}

// The first result of a section is shown together with its section's title.
void LauncherController::syncSelection() {
  if (selectedIndex_ < 0 || selectedIndex_ >= static_cast<int>(listRows_.size())) return;
  auto& model = table_->results();
  if (selectedIndex_ > 0 && listRows_[selectedIndex_ - 1].asHeader())
    table_->scrollTo(model.index(selectedIndex_ - 1), QAbstractItemView::EnsureVisible);
  table_->scrollTo(model.index(selectedIndex_), QAbstractItemView::EnsureVisible);
}

void LauncherController::reloadKeepingSelection() {
  std::optional<std::string> keptID;
  if (auto row = selectedRow()) keptID = row->result.item.id;
  refresh();
  if (!keptID) return;
  for (int i = 0; i < static_cast<int>(listRows_.size()); ++i) {
    if (const Row* row = listRows_[i].asItem(); row && row->result.item.id == *keptID) {
      select(i);
      return;
    }
  }
}

}  // namespace vesk
