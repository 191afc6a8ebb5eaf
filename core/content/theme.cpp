/*
 * Converts themes to and from JSON and works out which palette applies. The enums go through name
 * tables and the whole record through eachField, and each of these serves both reading and
 * writing, so the two directions use the same keys and names. Limiting sizes and duplicating
 * return changed copies and leave the original theme as it was.
 */
#include "content/theme.hpp"

#include <algorithm>
#include <string_view>
#include <utility>

#include "foundation/json_fields.hpp"
#include "foundation/uuid.hpp"

namespace vesk {

namespace {

template <class Enum, std::size_t N>
using CaseNames = std::array<std::pair<Enum, std::string_view>, N>;

// These names are the stored form, so renaming one makes existing files that use it fail to
// decode. A new enum value needs a row here and a larger count.
constexpr CaseNames<ThemeMaterial, 4> kMaterialNames{{{ThemeMaterial::liquidGlass, "liquidGlass"},
                                                      {ThemeMaterial::clearGlass, "clearGlass"},
                                                      {ThemeMaterial::vibrancy, "vibrancy"},
                                                      {ThemeMaterial::solid, "solid"}}};
constexpr CaseNames<ThemeAppearance, 3> kAppearanceNames{
    {{ThemeAppearance::system, "system"}, {ThemeAppearance::light, "light"}, {ThemeAppearance::dark, "dark"}}};

template <class Enum, std::size_t N>
std::string caseName(const CaseNames<Enum, N>& names, Enum value) {
  for (const auto& [each, name] : names)
    if (each == value) return std::string(name);
  // A value without a row is written as an empty string, which caseNamed refuses when it is read
  // back.
  return {};
}

template <class Enum, std::size_t N>
Enum caseNamed(const CaseNames<Enum, N>& names, const nlohmann::json& j, const char* what) {
  // The match is exact, including case: "Dark" as an appearance throws DecodeError with the text:
  // Unknown appearance "Dark".
  auto text = decodeValue<std::string>(j, what);
  for (const auto& [each, name] : names)
    if (name == text) return each;
  throw DecodeError("Unknown " + std::string(what) + " \"" + text + "\".");
}

}  // namespace

// Display names are separate from the stored ones: vibrancy is shown as "Blur" but saved as
// "vibrancy", so a title can change without affecting files.
std::string title(ThemeMaterial material) {
  switch (material) {
    case ThemeMaterial::liquidGlass: return "Liquid Glass";
    case ThemeMaterial::clearGlass: return "Clear Glass";
    case ThemeMaterial::vibrancy: return "Blur";
    case ThemeMaterial::solid: return "Solid";
  }
  return {};
}

void to_json(nlohmann::json& j, ThemeMaterial material) { j = caseName(kMaterialNames, material); }
void from_json(const nlohmann::json& j, ThemeMaterial& material) {
  material = caseNamed(kMaterialNames, j, "material");
}
void to_json(nlohmann::json& j, ThemeAppearance appearance) { j = caseName(kAppearanceNames, appearance); }
void from_json(const nlohmann::json& j, ThemeAppearance& appearance) {
  appearance = caseNamed(kAppearanceNames, j, "appearance");
}

// Values outside a range move to its nearer end: a width of 2000 becomes 1200, and 0 visible rows
// become 3.
Theme Theme::clamped() const {
  Theme copy = *this;
  copy.searchFontSize = std::clamp(searchFontSize, 12.0, 48.0);
  copy.titleFontSize = std::clamp(titleFontSize, 10.0, 32.0);
  copy.subtitleFontSize = std::clamp(subtitleFontSize, 8.0, 24.0);
  copy.width = std::clamp(width, 420.0, 1200.0);
  copy.cornerRadius = std::clamp(cornerRadius, 0.0, 40.0);
  copy.rowHeight = std::clamp(rowHeight, 28.0, 96.0);
  copy.iconSize = std::clamp(iconSize, 16.0, 64.0);
  // The type is spelled out because the bounds are int literals and the field is 64-bit, so
  // deduction would fail.
  copy.visibleRows = std::clamp<std::int64_t>(visibleRows, 3, 15);
  copy.borderWidth = std::clamp(borderWidth, 0.0, 4.0);
  return copy;
}

Theme Theme::duplicate(const std::optional<std::string>& newName) const {
  Theme copy = *this;
  copy.id = newUUID();
  // Only an absent name gets the suffix; an empty string is taken as given. Duplicating "Solar
  // Copy" gives "Solar Copy Copy".
  copy.name = newName ? *newName : name + " Copy";
  copy.isBuiltIn = false;
  return copy;
}

// The reference points into this theme, so it must not outlive the theme or a replacement of its
// dark palette. Without a dark palette the light one is returned even where isDark is true.
const ThemePalette& Theme::palette(bool systemIsDark) const {
  if (isDark(systemIsDark) && dark) return *dark;
  return light;
}

bool Theme::isDark(bool systemIsDark) const {
  // The system's state matters only for the system setting; light and dark override it.
  switch (appearance) {
    case ThemeAppearance::system: return systemIsDark;
    case ThemeAppearance::light: return false;
    case ThemeAppearance::dark: return true;
  }
  return false;
}

namespace {

// Every key of a theme, in the order of the record: read and written from here. An absent dark
// palette or font is left out of the file.
constexpr auto eachField = [](auto& theme, auto&& visit) {
  // A new member of Theme needs a line here, or it is neither saved nor loaded. The auto&
  // parameter lets the same list accept a const theme for writing.
  visit("id", theme.id, FieldPresence::required);
  visit("name", theme.name);
  visit("isBuiltIn", theme.isBuiltIn);
  visit("material", theme.material);
  visit("appearance", theme.appearance);
  visit("light", theme.light, FieldPresence::required);
  visit("dark", theme.dark);
  visit("fontName", theme.fontName);
  visit("searchFontSize", theme.searchFontSize);
  visit("titleFontSize", theme.titleFontSize);
  visit("subtitleFontSize", theme.subtitleFontSize);
  visit("width", theme.width);
  visit("cornerRadius", theme.cornerRadius);
  visit("rowHeight", theme.rowHeight);
  visit("iconSize", theme.iconSize);
  visit("visibleRows", theme.visibleRows);
  visit("borderWidth", theme.borderWidth);
  visit("showsShortcuts", theme.showsShortcuts);
  visit("showsSubtitles", theme.showsSubtitles);
};

}  // namespace

void to_json(nlohmann::json& j, const Theme& theme) { j = writeFields(theme, eachField); }

// The theme is assigned only after readFields has returned, so a decoding error leaves the
// target's previous contents in place.
void from_json(const nlohmann::json& j, Theme& theme) { theme = readFields<Theme>(j, "a theme", eachField); }

}  // namespace vesk
