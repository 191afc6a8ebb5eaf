/*
 * Builds the shipped themes from compact literals and hands out references to them. Each entry
 * starts as a Look whose palettes are parsed from hex texts; make() adds the values all entries
 * share and yields a Theme. The list is a function-local static, so the first call to any accessor
 * builds all of it and later calls index the same vector. Id texts, enum positions and list order
 * have to agree, since nothing checks them against each other.
 */
#include "content/theme_built_ins.hpp"

#include <optional>
#include <string>

namespace vesk::BuiltInThemes {

namespace {

// The optional is dereferenced without a check, so the text must be one that fromHex accepts. Its
// callers pass only the literals of the list below.
ThemeColor color(std::string_view hex) { return *ThemeColor::fromHex(hex); }

// The slots in the order of the record: background, border, searchText, placeholder, title,
// subtitle, selectionBackground, selectionTitle, selectionSubtitle, highlight, shortcut,
// separator.
ThemePalette palette(const std::array<std::string_view, 12>& hex) {
  // All twelve slots have the same type, so the compiler cannot notice two swapped entries; only
  // the position decides which slot a colour fills.
  return ThemePalette{color(hex[0]), color(hex[1]), color(hex[2]), color(hex[3]), color(hex[4]),  color(hex[5]),
                      color(hex[6]), color(hex[7]), color(hex[8]), color(hex[9]), color(hex[10]), color(hex[11])};
}

// What the eight differ in; every other field is shared.
struct Look {
  // Lookups compare this text exactly. The first entry's id has to stay equal to defaultID in the
  // header.
  const char* id;
  const char* name;
  ThemeMaterial material;
  ThemeAppearance appearance;
  // Empty for the looks that name no font of their own.
  std::optional<std::string> fontName;
  double searchFontSize;
  double titleFontSize;
  double subtitleFontSize;
  double cornerRadius;
  double iconSize;
  std::int64_t visibleRows;
  // 0 for the two glass materials, 1 for the others.
  double borderWidth;
  ThemePalette light;
  // Filled only for the two looks whose appearance is system; a look fixed to light or dark
  // carries its single palette in `light`, even when that palette is a dark one.
  std::optional<ThemePalette> dark;
};

// Takes the Look by value so that its palettes and font name can be moved into the Theme.
Theme make(Look look) {
  // The values are matched to the Theme by position, so this order must follow the Theme's own.
  // The bare literals among them are the values that are the same for all eight.
  return Theme{look.id,
               look.name,
               true,
               look.material,
               look.appearance,
               std::move(look.light),
               std::move(look.dark),
               std::move(look.fontName),
               look.searchFontSize,
               look.titleFontSize,
               look.subtitleFontSize,
               900,
               look.cornerRadius,
               40,
               look.iconSize,
               look.visibleRows,
               look.borderWidth,
               true,
               true};
}

// Each value is a position in the list built by all(), from 0 for kLiquidGlass to 7 for kTerminal.
// A theme added or moved there needs the same change here, or the accessors return the wrong
// theme.
enum Index { kLiquidGlass, kCrystal, kFrost, kGraphite, kMidnight, kSolarizedDark, kPaper, kTerminal };

}  // namespace

const std::vector<Theme>& all() {
  // Initialised once, even when several threads make the first call together. The numbers of an
  // entry follow the fields of Look: the first reads as search font 22, title font 14.5, subtitle
  // font 12, corner radius 28, icon size 24, 8 rows and border width 0. The last two digits of a
  // colour are its alpha, so "#FFFFFF14" is white at 20/255, about 0.08.
  static const std::vector<Theme> themes{
      make({"liquid-glass", "Liquid Glass", ThemeMaterial::liquidGlass, ThemeAppearance::system, std::nullopt, 22, 14.5,
            12, 28, 24, 8, 0,
            palette({"#FFFFFF14", "#FFFFFF66", "#111114FF", "#1111146E", "#111114FF", "#1111148F", "#0A84FF24",
                     "#111114FF", "#1111148F", "#0A84FFFF", "#11111473", "#1111141F"}),
            palette({"#0000001F", "#FFFFFF2E", "#FFFFFFFF", "#FFFFFF6B", "#FFFFFFFF", "#FFFFFF99", "#64B5FF33",
                     "#FFFFFFFF", "#FFFFFF99", "#64B5FFFF", "#FFFFFF73", "#FFFFFF1F"})}),
      make({"crystal", "Crystal", ThemeMaterial::clearGlass, ThemeAppearance::system, std::nullopt, 22, 14.5, 12, 32,
            24, 8, 0,
            palette({"#FFFFFF00", "#FFFFFF80", "#0B0B0FFF", "#0B0B0F66", "#0B0B0FFF", "#0B0B0F99", "#FFFFFF8C",
                     "#0B0B0FFF", "#0B0B0FB3", "#7C3AEDFF", "#0B0B0F80", "#0B0B0F1A"}),
            palette({"#00000000", "#FFFFFF40", "#FFFFFFFF", "#FFFFFF66", "#FFFFFFFF", "#FFFFFFA6", "#FFFFFF33",
                     "#FFFFFFFF", "#FFFFFFCC", "#C4B5FDFF", "#FFFFFF80", "#FFFFFF1F"})}),
      make({"frost", "Frost", ThemeMaterial::vibrancy, ThemeAppearance::light, std::nullopt, 22, 14.5, 12, 14, 24, 8, 1,
            palette({"#F5F5F7B3", "#00000014", "#1D1D1FFF", "#1D1D1F66", "#1D1D1FFF", "#6E6E73FF", "#D2D2D7FF",
                     "#1D1D1FFF", "#424245FF", "#0071E3FF", "#86868BFF", "#0000001A"}),
            std::nullopt}),
      make({"graphite", "Graphite", ThemeMaterial::solid, ThemeAppearance::dark, std::nullopt, 22, 14.5, 12, 12, 24, 8,
            1,
            palette({"#1E1E20F7", "#FFFFFF1A", "#F2F2F2FF", "#F2F2F25C", "#EDEDEDFF", "#9A9A9EFF", "#3A3A3DFF",
                     "#FFFFFFFF", "#C7C7CCFF", "#FF9F0AFF", "#6C6C70FF", "#FFFFFF14"}),
            std::nullopt}),
      make({"midnight", "Midnight", ThemeMaterial::solid, ThemeAppearance::dark, std::nullopt, 22, 14.5, 12, 18, 24, 8,
            1,
            palette({"#14162BF5", "#8E9BFF33", "#E8EAFFFF", "#E8EAFF59", "#E8EAFFFF", "#9097C8FF", "#3C3F8FFF",
                     "#FFFFFFFF", "#C9CDFFFF", "#8E9BFFFF", "#6A70A8FF", "#8E9BFF1F"}),
            std::nullopt}),
      make({"solarized-dark", "Solarized Dark", ThemeMaterial::solid, ThemeAppearance::dark, std::nullopt, 22, 14.5, 12,
            10, 24, 8, 1,
            palette({"#002B36FA", "#586E7566", "#EEE8D5FF", "#93A1A166", "#EEE8D5FF", "#93A1A1FF", "#073642FF",
                     "#FDF6E3FF", "#93A1A1FF", "#B58900FF", "#586E75FF", "#586E7540"}),
            std::nullopt}),
      make({"paper", "Paper", ThemeMaterial::solid, ThemeAppearance::light, "Georgia", 22, 15, 12, 8, 24, 8, 1,
            palette({"#FBF8F1FA", "#2B2B2B1F", "#2B2B2BFF", "#2B2B2B59", "#2B2B2BFF", "#7A746AFF", "#EDE4D0FF",
                     "#1A1A1AFF", "#5C564DFF", "#C2410CFF", "#A39C90FF", "#2B2B2B14"}),
            std::nullopt}),
      make({"terminal", "Terminal", ThemeMaterial::solid, ThemeAppearance::dark, "Menlo", 20, 13.5, 11, 4, 22, 9, 1,
            palette({"#0B0F0BF7", "#4AF62640", "#4AF626FF", "#4AF62659", "#B6F5A6FF", "#3E8E2EFF", "#143214FF",
                     "#4AF626FF", "#7BC96FFF", "#FFFFFFFF", "#2F6B25FF", "#4AF6261F"}),
            std::nullopt}),
  };
  return themes;
}

// The index is not range-checked, so each enum value needs its entry in the list. The references
// stay valid until the program's static objects are destroyed, because the vector is const and
// never reallocates.
const Theme& liquidGlass() { return all()[kLiquidGlass]; }
const Theme& crystal() { return all()[kCrystal]; }
const Theme& frost() { return all()[kFrost]; }
const Theme& graphite() { return all()[kGraphite]; }
const Theme& midnight() { return all()[kMidnight]; }
const Theme& solarizedDark() { return all()[kSolarizedDark]; }
const Theme& paper() { return all()[kPaper]; }
const Theme& terminal() { return all()[kTerminal]; }

}  // namespace vesk::BuiltInThemes
