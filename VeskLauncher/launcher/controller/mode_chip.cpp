// The chip in the search row: the active mode or the row whose actions are open; a click
// leaves the mode (or the action list) and searches the same text without it.
#include "launcher/chrome/mode_chip_view.hpp"
#include "launcher/controller/launcher_controller.hpp"
#include "launcher/controller/mode_chip_content.hpp"
#include "launcher/views/search_field.hpp"

namespace vesk {

void LauncherController::updateModeChip() {
  std::optional<std::string> actionsTitle;
  if (actionTarget_) actionsTitle = actionTarget_->result.item.title;
  const auto content = launcher::modeChipContent(actionsTitle, mode_);
  if (!content) {
    chipHost_->hide();
    layoutViews();
    return;
  }
  std::weak_ptr<LauncherController*> weak = self_;
  auto* chip = new ModeChipView(content->symbol, content->text, style_, [weak] {
    if (auto self = weak.lock()) (*self)->onChipClicked();
  }, services_.icons, chipHost_->parentWidget());
  chipHost_->deleteLater();
  chipHost_->hide();
  chipHost_ = chip;
  chipHost_->show();
  layoutViews();
}

void LauncherController::onChipClicked() {
  if (actionTarget_) {
    closeActions(true);
  } else if (mode_) {
    clearMode();
    refresh();
  }
  searchField_->setFocus();
  searchField_->end(false);
}

}  // namespace vesk
