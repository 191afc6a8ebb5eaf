#pragma once
// The complete look of the launcher panel: material, appearance, palettes, font, sizes.
#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "content/theme_palette.hpp"

namespace vesk {

enum class ThemeMaterial { liquidGlass, clearGlass, vibrancy, solid };
inline constexpr std::array<ThemeMaterial, 4> kAllThemeMaterials{ThemeMaterial::liquidGlass, ThemeMaterial::clearGlass,
                                                                 ThemeMaterial::vibrancy, ThemeMaterial::solid};
// The name shown to the user: "Liquid Glass", "Clear Glass", "Blur", "Solid".
std::string title(ThemeMaterial material);

enum class ThemeAppearance { system, light, dark };
inline constexpr std::array<ThemeAppearance, 3> kAllThemeAppearances{ThemeAppearance::system, ThemeAppearance::light,
                                                                     ThemeAppearance::dark};

// On disk as their case names ("liquidGlass", "dark"); any other text fails to decode.
void to_json(nlohmann::json& j, ThemeMaterial material);
void from_json(const nlohmann::json& j, ThemeMaterial& material);
void to_json(nlohmann::json& j, ThemeAppearance appearance);
void from_json(const nlohmann::json& j, ThemeAppearance& appearance);

struct Theme {
  std::string id;
  std::string name = "Untitled";
  bool isBuiltIn = false;
  ThemeMaterial material = ThemeMaterial::liquidGlass;
  ThemeAppearance appearance = ThemeAppearance::system;
  ThemePalette light;  // also the only palette when `dark` is absent
  std::optional<ThemePalette> dark;
  std::optional<std::string> fontName;  // absent: the system font
  double searchFontSize = 26;
  double titleFontSize = 17;
  double subtitleFontSize = 12;
  double width = 680;
  double cornerRadius = 26;
  double rowHeight = 52;
  double iconSize = 34;
  std::int64_t visibleRows = 8;
  double borderWidth = 0;
  bool showsShortcuts = true;
  bool showsSubtitles = true;

  // A copy with every size limited to its allowed range.
  Theme clamped() const;
  // A user's copy under a new id, named `name` or, when none is given, "<name> Copy".
  Theme duplicate(const std::optional<std::string>& name = std::nullopt) const;
  // The palette to draw with while the system shows the dark appearance or not.
  const ThemePalette& palette(bool systemIsDark) const;
  bool isDark(bool systemIsDark) const;

  bool operator==(const Theme&) const = default;
};

void to_json(nlohmann::json& j, const Theme& theme);
// `id` and `light` are required; other missing or null keys take their defaults. Sizes are
// kept as read, not clamped.
void from_json(const nlohmann::json& j, Theme& theme);

}  // namespace vesk
