#pragma once
// The built-in themes and the user's own themes seen as one collection.
#include <string_view>
#include <vector>

#include "content/theme.hpp"

namespace vesk {

struct ThemeLibrary {
  std::vector<Theme> custom;  // the user's themes in their stored order

  // The built-in themes, then the custom ones.
  std::vector<Theme> all() const;
  // The first theme with exactly this id (built-in themes win), else the default built-in
  // theme; always clamped.
  Theme theme(std::string_view id) const;
  // Replaces the custom theme with the same id in place, or appends; a built-in id is ignored.
  // The theme is stored as given, not clamped.
  void upsert(const Theme& theme);
  // Removes every custom theme with this id.
  void remove(std::string_view id);

  bool operator==(const ThemeLibrary&) const = default;
};

}  // namespace vesk
