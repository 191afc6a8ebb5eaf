#include "content/theme.hpp"

#include <algorithm>
#include <string_view>
#include <utility>

#include "foundation/json_read.hpp"
#include "foundation/uuid.hpp"

namespace vesk {

namespace {

template <class Enum, std::size_t N>
using CaseNames = std::array<std::pair<Enum, std::string_view>, N>;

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
  return {};
}

template <class Enum, std::size_t N>
Enum caseNamed(const CaseNames<Enum, N>& names, const nlohmann::json& j, const char* what) {
  auto text = decodeValue<std::string>(j, what);
  for (const auto& [each, name] : names)
    if (name == text) return each;
  throw DecodeError("Unknown " + std::string(what) + " \"" + text + "\".");
}

}  // namespace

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
void from_json(const nlohmann::json& j, ThemeMaterial& material) { material = caseNamed(kMaterialNames, j, "material"); }
void to_json(nlohmann::json& j, ThemeAppearance appearance) { j = caseName(kAppearanceNames, appearance); }
void from_json(const nlohmann::json& j, ThemeAppearance& appearance) {
  appearance = caseNamed(kAppearanceNames, j, "appearance");
}

Theme Theme::clamped() const {
  Theme copy = *this;
  copy.searchFontSize = std::clamp(searchFontSize, 12.0, 48.0);
  copy.titleFontSize = std::clamp(titleFontSize, 10.0, 32.0);
  copy.subtitleFontSize = std::clamp(subtitleFontSize, 8.0, 24.0);
  copy.width = std::clamp(width, 420.0, 1200.0);
  copy.cornerRadius = std::clamp(cornerRadius, 0.0, 40.0);
  copy.rowHeight = std::clamp(rowHeight, 28.0, 96.0);
  copy.iconSize = std::clamp(iconSize, 16.0, 64.0);
  copy.visibleRows = std::clamp<std::int64_t>(visibleRows, 3, 15);
  copy.borderWidth = std::clamp(borderWidth, 0.0, 4.0);
  return copy;
}

Theme Theme::duplicate(const std::optional<std::string>& newName) const {
  Theme copy = *this;
  copy.id = newUUID();
  copy.name = newName ? *newName : name + " Copy";
  copy.isBuiltIn = false;
  return copy;
}

const ThemePalette& Theme::palette(bool systemIsDark) const {
  if (isDark(systemIsDark) && dark) return *dark;
  return light;
}

bool Theme::isDark(bool systemIsDark) const {
  switch (appearance) {
    case ThemeAppearance::system: return systemIsDark;
    case ThemeAppearance::light: return false;
    case ThemeAppearance::dark: return true;
  }
  return false;
}

void to_json(nlohmann::json& j, const Theme& theme) {
  j = nlohmann::json{{"id", theme.id},
                     {"name", theme.name},
                     {"isBuiltIn", theme.isBuiltIn},
                     {"material", theme.material},
                     {"appearance", theme.appearance},
                     {"light", theme.light},
                     {"searchFontSize", theme.searchFontSize},
                     {"titleFontSize", theme.titleFontSize},
                     {"subtitleFontSize", theme.subtitleFontSize},
                     {"width", theme.width},
                     {"cornerRadius", theme.cornerRadius},
                     {"rowHeight", theme.rowHeight},
                     {"iconSize", theme.iconSize},
                     {"visibleRows", theme.visibleRows},
                     {"borderWidth", theme.borderWidth},
                     {"showsShortcuts", theme.showsShortcuts},
                     {"showsSubtitles", theme.showsSubtitles}};
  if (theme.dark) j["dark"] = *theme.dark;
  if (theme.fontName) j["fontName"] = *theme.fontName;
}

void from_json(const nlohmann::json& j, Theme& theme) {
  requireObject(j, "a theme");
  Theme read;
  read.id = readRequired<std::string>(j, "id");
  readLenient(j, "name", read.name);
  readLenient(j, "isBuiltIn", read.isBuiltIn);
  readLenient(j, "material", read.material);
  readLenient(j, "appearance", read.appearance);
  read.light = readRequired<ThemePalette>(j, "light");
  readLenient(j, "dark", read.dark);
  readLenient(j, "fontName", read.fontName);
  readLenient(j, "searchFontSize", read.searchFontSize);
  readLenient(j, "titleFontSize", read.titleFontSize);
  readLenient(j, "subtitleFontSize", read.subtitleFontSize);
  readLenient(j, "width", read.width);
  readLenient(j, "cornerRadius", read.cornerRadius);
  readLenient(j, "rowHeight", read.rowHeight);
  readLenient(j, "iconSize", read.iconSize);
  readLenient(j, "visibleRows", read.visibleRows);
  readLenient(j, "borderWidth", read.borderWidth);
  readLenient(j, "showsShortcuts", read.showsShortcuts);
  readLenient(j, "showsSubtitles", read.showsSubtitles);
  theme = std::move(read);
}

}  // namespace vesk
