/*
 * Builds a pair of closures that hold the model by reference and the id by value, so every call
 * looks the theme up afresh.
 */
#include "settings/panes/appearance/editor/theme_access.hpp"

#include <algorithm>

#include "model/app_model.hpp"

namespace vesk {

ThemeAccess customThemeAccess(AppModel& model, std::string id) {
  auto read = [&model, id]() -> std::optional<Theme> {
    const std::vector<Theme>& themes = model.customThemes.get();
    auto found = std::ranges::find(themes, id, &Theme::id);
    if (found == themes.end()) return std::nullopt;
    return *found;
  };
  auto edit = [&model, id, read](const std::function<void(Theme&)>& change) {
    const std::optional<Theme> current = read();
    if (!current) return;
    // The change runs on a copy, so it can be compared with the stored theme before the model is
    // touched.
    Theme changed = *current;
    change(changed);
    if (changed == *current) return;
    model.updateCustomTheme(id, [&](Theme& theme) { theme = changed; });
  };
  return ThemeAccess{read, edit};
}

}  // namespace vesk
