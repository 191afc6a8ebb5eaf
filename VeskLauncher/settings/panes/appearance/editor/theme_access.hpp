#pragma once
// How the theme editor reaches the theme it edits: `read` finds it by id each time (nothing
// once it is gone) and `edit` changes it where it is then, writing only when something
// changed and nothing once it is gone. So a list of themes replaced meanwhile never has
// another theme edited. Main thread only; the model outlives the access.
#include <functional>
#include <optional>
#include <string>

#include "content/theme.hpp"

namespace vesk {

class AppModel;

struct ThemeAccess {
  std::function<std::optional<Theme>()> read;
  std::function<void(const std::function<void(Theme&)>&)> edit;
};

// The custom theme `id` of the model.
ThemeAccess customThemeAccess(AppModel& model, std::string id);

}  // namespace vesk
