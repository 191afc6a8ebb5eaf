// The search field's placeholder, font and colours for the launcher's state and theme.
#include <algorithm>

#include "launcher/controller/launcher_controller.hpp"
#include "launcher/controller/placeholder_text.hpp"
#include "launcher/views/search_field.hpp"

namespace vesk {

void LauncherController::updatePlaceholder() {
  searchField_->setPlaceholderText(QString::fromStdString(launcher::placeholderText(actionTarget_.has_value(), mode_)));
  searchField_->setFont(style_.font(std::clamp(theme_.searchFontSize, 14.0, 30.0)));
  searchField_->setColours(toQColor(style_.palette.searchText), toQColor(style_.palette.placeholder));
}

}  // namespace vesk
