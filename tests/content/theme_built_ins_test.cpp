/*
 * Pins the data of the built-in themes and the way they choose a palette. A hand-written table
 * repeats the expected values, so a change to a built-in theme has to be made in both places to
 * pass. The main test walks the table and the real list side by side by index, and compares each
 * palette both as printed text and as colour values. The other tests tie the named accessors to
 * that list and check which palette is drawn for light and dark systems.
 */
#include "content/theme_built_ins.hpp"

#include <array>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace vesk {
namespace {

// Holds just the values that vary between the themes; width, row height and the two visibility
// flags are the same for all of them and are checked as constants in the test. The table fills
// this struct by position, so moving a field silently gives its neighbours the wrong numbers
// wherever the types are compatible.
struct Expected {
  std::string id;
  std::string name;
  ThemeMaterial material;
  ThemeAppearance appearance;
  std::optional<std::string> fontName;
  double searchFontSize, titleFontSize, subtitleFontSize, cornerRadius, iconSize;
  std::int64_t visibleRows;
  double borderWidth;
  // Slots in record order: background, border, searchText, placeholder, title, subtitle,
  // selectionBackground, selectionTitle, selectionSubtitle, highlight, shortcut, separator.
  std::array<const char*, 12> light;
  // Set for the themes that follow the system appearance. Themes with a fixed appearance have one
  // palette, which stands in light even when the theme is dark.
  std::optional<std::array<const char*, 12>> dark;
};

const std::vector<Expected>& expectedThemes() {
  using M = ThemeMaterial;
  using A = ThemeAppearance;
  // Built once on the first call, so the returned reference stays valid. The order must be that of
  // BuiltInThemes::all(), because entries are matched by index. The seven numbers after the font
  // are search, title and subtitle size, corner radius, icon size, visible rows and border width:
  // "liquid-glass" has a radius of 28, icons of 24, 8 rows and no border.
  static const std::vector<Expected> themes{
      {"liquid-glass",
       "Liquid Glass",
       M::liquidGlass,
       A::system,
       std::nullopt,
       22,
       14.5,
       12,
       28,
       24,
       8,
       0,
       {"#FFFFFF14", "#FFFFFF66", "#111114FF", "#1111146E", "#111114FF", "#1111148F", "#0A84FF24", "#111114FF",
        "#1111148F", "#0A84FFFF", "#11111473", "#1111141F"},
       std::array<const char*, 12>{"#0000001F", "#FFFFFF2E", "#FFFFFFFF", "#FFFFFF6B", "#FFFFFFFF", "#FFFFFF99",
                                   "#64B5FF33", "#FFFFFFFF", "#FFFFFF99", "#64B5FFFF", "#FFFFFF73", "#FFFFFF1F"}},
      {"crystal",
       "Crystal",
       M::clearGlass,
       A::system,
       std::nullopt,
       22,
       14.5,
       12,
       32,
       24,
       8,
       0,
       {"#FFFFFF00", "#FFFFFF80", "#0B0B0FFF", "#0B0B0F66", "#0B0B0FFF", "#0B0B0F99", "#FFFFFF8C", "#0B0B0FFF",
        "#0B0B0FB3", "#7C3AEDFF", "#0B0B0F80", "#0B0B0F1A"},
       std::array<const char*, 12>{"#00000000", "#FFFFFF40", "#FFFFFFFF", "#FFFFFF66", "#FFFFFFFF", "#FFFFFFA6",
                                   "#FFFFFF33", "#FFFFFFFF", "#FFFFFFCC", "#C4B5FDFF", "#FFFFFF80", "#FFFFFF1F"}},
      {"frost",
       "Frost",
       M::vibrancy,
       A::light,
       std::nullopt,
       22,
       14.5,
       12,
       14,
       24,
       8,
       1,
       {"#F5F5F7B3", "#00000014", "#1D1D1FFF", "#1D1D1F66", "#1D1D1FFF", "#6E6E73FF", "#D2D2D7FF", "#1D1D1FFF",
        "#424245FF", "#0071E3FF", "#86868BFF", "#0000001A"},
       std::nullopt},
      {"graphite",
       "Graphite",
       M::solid,
       A::dark,
       std::nullopt,
       22,
       14.5,
       12,
       12,
       24,
       8,
       1,
       {"#1E1E20F7", "#FFFFFF1A", "#F2F2F2FF", "#F2F2F25C", "#EDEDEDFF", "#9A9A9EFF", "#3A3A3DFF", "#FFFFFFFF",
        "#C7C7CCFF", "#FF9F0AFF", "#6C6C70FF", "#FFFFFF14"},
       std::nullopt},
      {"midnight",
       "Midnight",
       M::solid,
       A::dark,
       std::nullopt,
       22,
       14.5,
       12,
       18,
       24,
       8,
       1,
       {"#14162BF5", "#8E9BFF33", "#E8EAFFFF", "#E8EAFF59", "#E8EAFFFF", "#9097C8FF", "#3C3F8FFF", "#FFFFFFFF",
        "#C9CDFFFF", "#8E9BFFFF", "#6A70A8FF", "#8E9BFF1F"},
       std::nullopt},
      {"solarized-dark",
       "Solarized Dark",
       M::solid,
       A::dark,
       std::nullopt,
       22,
       14.5,
       12,
       10,
       24,
       8,
       1,
       {"#002B36FA", "#586E7566", "#EEE8D5FF", "#93A1A166", "#EEE8D5FF", "#93A1A1FF", "#073642FF", "#FDF6E3FF",
        "#93A1A1FF", "#B58900FF", "#586E75FF", "#586E7540"},
       std::nullopt},
      {"paper",
       "Paper",
       M::solid,
       A::light,
       "Georgia",
       22,
       15,
       12,
       8,
       24,
       8,
       1,
       {"#FBF8F1FA", "#2B2B2B1F", "#2B2B2BFF", "#2B2B2B59", "#2B2B2BFF", "#7A746AFF", "#EDE4D0FF", "#1A1A1AFF",
        "#5C564DFF", "#C2410CFF", "#A39C90FF", "#2B2B2B14"},
       std::nullopt},
      {"terminal",
       "Terminal",
       M::solid,
       A::dark,
       "Menlo",
       20,
       13.5,
       11,
       4,
       22,
       9,
       1,
       {"#0B0F0BF7", "#4AF62640", "#4AF626FF", "#4AF62659", "#B6F5A6FF", "#3E8E2EFF", "#143214FF", "#4AF626FF",
        "#7BC96FFF", "#FFFFFFFF", "#2F6B25FF", "#4AF6261F"},
       std::nullopt},
  };
  return themes;
}

// The order here must stay that of the slots in Expected, since the arrays are compared position
// by position. The printed form includes the alpha digits, which is why the table writes a
// trailing FF for opaque colours.
std::array<std::string, 12> slotTexts(const ThemePalette& p) {
  return {p.background.hexString(),          p.border.hexString(),         p.searchText.hexString(),
          p.placeholder.hexString(),         p.title.hexString(),          p.subtitle.hexString(),
          p.selectionBackground.hexString(), p.selectionTitle.hexString(), p.selectionSubtitle.hexString(),
          p.highlight.hexString(),           p.shortcut.hexString(),       p.separator.hexString()};
}

// Converts the literals so that both sides of the comparison are strings and are compared by their
// characters.
std::array<std::string, 12> texts(const std::array<const char*, 12>& hex) {
  std::array<std::string, 12> out;
  for (std::size_t i = 0; i < hex.size(); ++i) out[i] = hex[i];
  return out;
}

// Every slot holds exactly the colour its text reads as.
void expectPalette(const ThemePalette& palette, const std::array<const char*, 12>& hex) {
  EXPECT_EQ(slotTexts(palette), texts(hex));
  // The text check alone would miss small differences, as printing rounds to whole bytes: 0.04 x
  // 255 = 10.2 prints as 0A, yet 0.04 isn't 10/255. Comparing with the colours read from the table
  // catches that. The texts are dereferenced unchecked, so each entry of the table must be a
  // readable colour.
  ThemePalette read{*ThemeColor::fromHex(hex[0]), *ThemeColor::fromHex(hex[1]),  *ThemeColor::fromHex(hex[2]),
                    *ThemeColor::fromHex(hex[3]), *ThemeColor::fromHex(hex[4]),  *ThemeColor::fromHex(hex[5]),
                    *ThemeColor::fromHex(hex[6]), *ThemeColor::fromHex(hex[7]),  *ThemeColor::fromHex(hex[8]),
                    *ThemeColor::fromHex(hex[9]), *ThemeColor::fromHex(hex[10]), *ThemeColor::fromHex(hex[11])};
  EXPECT_EQ(palette, read);
}

TEST(BuiltInThemesTest, TheEightThemesInOrderWithTheirValues) {
  const auto& all = BuiltInThemes::all();
  const auto& expected = expectedThemes();
  // Must stop the test on a mismatch, because the loop uses the same index for both lists.
  ASSERT_EQ(all.size(), expected.size());
  for (std::size_t i = 0; i < all.size(); ++i) {
    const Theme& theme = all[i];
    const Expected& e = expected[i];
    // Adds the theme's id to the failures below, including those reported from inside
    // expectPalette, which doesn't know the theme.
    SCOPED_TRACE(e.id);
    EXPECT_EQ(theme.id, e.id);
    EXPECT_EQ(theme.name, e.name);
    EXPECT_TRUE(theme.isBuiltIn);
    EXPECT_EQ(theme.material, e.material);
    EXPECT_EQ(theme.appearance, e.appearance);
    EXPECT_EQ(theme.fontName, e.fontName);
    EXPECT_EQ(theme.searchFontSize, e.searchFontSize);
    EXPECT_EQ(theme.titleFontSize, e.titleFontSize);
    EXPECT_EQ(theme.subtitleFontSize, e.subtitleFontSize);
    EXPECT_EQ(theme.width, 900);
    EXPECT_EQ(theme.cornerRadius, e.cornerRadius);
    EXPECT_EQ(theme.rowHeight, 40);
    EXPECT_EQ(theme.iconSize, e.iconSize);
    EXPECT_EQ(theme.visibleRows, e.visibleRows);
    EXPECT_EQ(theme.borderWidth, e.borderWidth);
    EXPECT_TRUE(theme.showsShortcuts);
    EXPECT_TRUE(theme.showsSubtitles);
    expectPalette(theme.light, e.light);
    // Ends the test if only one side has a dark palette, so the next line never dereferences an
    // empty optional.
    ASSERT_EQ(theme.dark.has_value(), e.dark.has_value());
    if (e.dark) expectPalette(*theme.dark, *e.dark);
    // Clamping leaves every built-in theme as it is.
    EXPECT_EQ(theme.clamped(), theme);
  }
}

TEST(BuiltInThemesTest, NamedConstantsAreTheListedThemesAndTheSameValueEachTime) {
  // Listed in the order of all(), which the loop relies on.
  const Theme* named[] = {&BuiltInThemes::liquidGlass(), &BuiltInThemes::crystal(),  &BuiltInThemes::frost(),
                          &BuiltInThemes::graphite(),    &BuiltInThemes::midnight(), &BuiltInThemes::solarizedDark(),
                          &BuiltInThemes::paper(),       &BuiltInThemes::terminal()};
  // Compares values and not addresses, so a named theme may be a separate object from the entry in
  // the list.
  for (std::size_t i = 0; i < std::size(named); ++i) EXPECT_EQ(*named[i], BuiltInThemes::all()[i]);
  // Equal addresses show that repeated calls hand out the same object instead of building a new
  // one.
  EXPECT_EQ(&BuiltInThemes::frost(), &BuiltInThemes::frost());
  EXPECT_EQ(&BuiltInThemes::all(), &BuiltInThemes::all());
  EXPECT_EQ(BuiltInThemes::defaultID, "liquid-glass");
  // The default theme has to stay first in the list as well as keep its id.
  EXPECT_EQ(BuiltInThemes::all().front().id, BuiltInThemes::defaultID);
}

TEST(BuiltInThemesTest, FixedAppearancesDrawWithTheirOnlyPalette) {
  for (const Theme& theme : BuiltInThemes::all()) {
    // Themes that follow the system have two palettes and are covered by the liquid glass checks
    // after the loop.
    if (theme.appearance == ThemeAppearance::system) continue;
    SCOPED_TRACE(theme.id);
    EXPECT_EQ(theme.palette(true), theme.light);
    EXPECT_EQ(theme.palette(false), theme.light);
    // A fixed dark theme reports dark even on a light system, although its colours come from the
    // light member.
    EXPECT_EQ(theme.isDark(false), theme.appearance == ThemeAppearance::dark);
  }
  EXPECT_EQ(BuiltInThemes::liquidGlass().palette(true), *BuiltInThemes::liquidGlass().dark);
  EXPECT_EQ(BuiltInThemes::liquidGlass().palette(false), BuiltInThemes::liquidGlass().light);
}

}  // namespace
}  // namespace vesk
