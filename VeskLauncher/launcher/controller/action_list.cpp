// The action list of a row: opening it for the selected row, filtering it by the field's
// text, moving its highlight, performing an entry and closing it.
#include "foundation/text.hpp"
#include "launcher/controller/launcher_controller.hpp"
#include "launcher/views/search_field.hpp"

namespace vesk {

void LauncherController::showActions() {
  if (actionTarget_) return;
  auto row = selectedRow();
  if (!row || row->result.item.id.starts_with("info:")) return;
  std::vector<LauncherAction> entries = actions(*row);
  if (entries.empty()) return;
  savedQuery_ = fieldText();
  actionTarget_ = *row;
  allActions_ = entries;
  setFieldText("");
  std::string title = row->result.item.title;
  for (char& c : title)
    if (c == '\n') c = ' ';
  chrome_->setActionsTitle(title);
  chrome_->setActionsIcon(services_.icons.icon(row->result.item, 64, row->iconDirectory));
  chrome_->setSelectedAction(0);
  chrome_->setActions(std::move(entries));
  updateModeChip();
  updatePlaceholder();
  updateFooter();
}

void LauncherController::closeActions(bool restoreQuery) {
  if (!actionTarget_) return;
  actionTarget_.reset();
  allActions_.clear();
  chrome_->setActions(std::nullopt);
  if (restoreQuery) setFieldText(savedQuery_);
  updateModeChip();
  updatePlaceholder();
  updateDetail();
  updateFooter();
}

void LauncherController::filterActions(const std::string& text) {
  const QString term = QString::fromStdString(text::trimmedSpacesAndTabs(text));
  if (term.isEmpty()) {
    chrome_->setActions(allActions_);
  } else {
    std::vector<LauncherAction> matching;
    for (const LauncherAction& entry : allActions_)
      if (QString::fromStdString(entry.title).contains(term, Qt::CaseInsensitive)) matching.push_back(entry);
    chrome_->setActions(std::move(matching));
  }
  chrome_->setSelectedAction(0);
}

void LauncherController::performSelectedAction() {
  const auto& shown = chrome_->actions();
  const int index = chrome_->selectedAction();
  if (!shown || index < 0 || index >= static_cast<int>(shown->size())) {
    beep();
    return;
  }
  LauncherAction chosen = (*shown)[index];
  closeActions(true);
  if (chosen.perform) chosen.perform();
}

void LauncherController::moveActionSelection(int step) {
  const auto& shown = chrome_->actions();
  if (!shown || shown->empty()) return;
  const int count = static_cast<int>(shown->size());
  chrome_->setSelectedAction((((chrome_->selectedAction() + step) % count) + count) % count);
}

}  // namespace vesk
