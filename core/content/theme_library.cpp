/*
 * Looks themes up across the fixed built-in list and the user's own list, and edits only the
 * latter.
 */
#include "content/theme_library.hpp"

#include <algorithm>

#include "content/theme_built_ins.hpp"

namespace vesk {

namespace {

bool isBuiltInID(std::string_view id) {
  const auto& builtIns = BuiltInThemes::all();
  return std::any_of(builtIns.begin(), builtIns.end(), [&](const Theme& theme) { return theme.id == id; });
}

}  // namespace

std::vector<Theme> ThemeLibrary::all() const {
  std::vector<Theme> themes = BuiltInThemes::all();
  themes.insert(themes.end(), custom.begin(), custom.end());
  return themes;
}

Theme ThemeLibrary::theme(std::string_view id) const {
  // Pointers let one loop search both lists without copying them. Built-ins come first, so a
  // custom theme that carries a built-in id is never found here, though all() still lists it.
  for (const auto* list : {&BuiltInThemes::all(), &custom}) {
    auto found = std::find_if(list->begin(), list->end(), [&](const Theme& theme) { return theme.id == id; });
    if (found != list->end()) return found->clamped();
  }
  return BuiltInThemes::liquidGlass().clamped();
}

void ThemeLibrary::upsert(const Theme& theme) {
  if (isBuiltInID(theme.id)) return;
  auto existing = std::find_if(custom.begin(), custom.end(), [&](const Theme& each) { return each.id == theme.id; });
  if (existing != custom.end()) *existing = theme;
  else custom.push_back(theme);
}

// Only the custom list is searched, so a built-in id cannot remove a built-in theme.
void ThemeLibrary::remove(std::string_view id) {
  std::erase_if(custom, [&](const Theme& theme) { return theme.id == id; });
}

}  // namespace vesk
