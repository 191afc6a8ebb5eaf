#pragma once
// The twelve colour slots of a theme.
#include <nlohmann/json.hpp>

#include "content/theme_color.hpp"

namespace vesk {

struct ThemePalette {
  ThemeColor background;           // tint of the panel's background
  ThemeColor border;               // the panel's border line
  ThemeColor searchText;           // the text typed into the search field
  ThemeColor placeholder;          // the search field's placeholder
  ThemeColor title;                // result titles
  ThemeColor subtitle;             // result subtitles
  ThemeColor selectionBackground;  // background of the selected row
  ThemeColor selectionTitle;       // title of the selected row
  ThemeColor selectionSubtitle;    // subtitle of the selected row
  ThemeColor highlight;            // matched characters of a result
  ThemeColor shortcut;             // keyboard-shortcut labels
  ThemeColor separator;            // separator lines

  bool operator==(const ThemePalette&) const = default;
};

void to_json(nlohmann::json& j, const ThemePalette& palette);
// Every slot is required; other keys are ignored.
void from_json(const nlohmann::json& j, ThemePalette& palette);

}  // namespace vesk
