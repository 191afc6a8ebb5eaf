// The launcher's resolved look: palette and dark flag by appearance, the font rule, the
// dark-appearance test, colour conversion, and the painted background container.
#include <QFontDatabase>
#include <QPainter>

#include <gtest/gtest.h>

#include "app/launcher/launcher_fixture.hpp"
#include "platform/testing/fixed_color_scheme.hpp"
#include "ui/theme/container_look.hpp"
#include "ui/theme/dark_appearance.hpp"
#include "ui/theme/rounded_container_view.hpp"

namespace vesk::testing {
namespace {

// Checks how a theme becomes what is drawn: first the palette, dark flag and font that
// LauncherStyle resolves, then the ContainerLook derived from that style and the window backdrop,
// and last the pixels a RoundedContainerView paints. The container tests build their themes with
// themeOf and render the widget into an image to read single pixels.
TEST(LauncherStyle, ChoosesThePaletteAndDarkFlagByAppearance) {
  const Theme withDark = BuiltInThemes::liquidGlass();
  Theme withoutDark = BuiltInThemes::frost();
  struct Case {
    ThemeAppearance appearance;
    bool themeHasDark;
    bool systemIsDark;
    bool expectDarkPalette;
    bool expectIsDark;
  };
  // The dark flag follows the appearance even when the theme has no dark palette. In the third
  // case a dark appearance on a theme without one gives the light palette with isDark true.
  const Case cases[] = {
      {ThemeAppearance::light, true, true, false, false},  {ThemeAppearance::dark, true, false, true, true},
      {ThemeAppearance::dark, false, false, false, true},  {ThemeAppearance::system, true, true, true, true},
      {ThemeAppearance::system, false, true, false, true}, {ThemeAppearance::system, true, false, false, false},
  };
  for (const auto& c : cases) {
    Theme theme = c.themeHasDark ? withDark : withoutDark;
    theme.appearance = c.appearance;
    const LauncherStyle style(theme, c.systemIsDark);
    EXPECT_EQ(style.isDark, c.expectIsDark);
    // theme.dark may be empty, so it is read only in the cases that expect a dark palette.
    EXPECT_EQ(style.palette, c.expectDarkPalette ? *theme.dark : theme.light);
  }
}

TEST(LauncherStyle, AMissingFontGivesTheSystemFontAndNamedFontsAreRegularOrBold) {
  Theme theme = BuiltInThemes::graphite();
  theme.fontName = "No Such Font Anywhere";
  const LauncherStyle missing(theme, false);
  // The fallback keeps the weight asked for, unlike a named font, which knows regular and bold
  // alone.
  for (auto weight : {QFont::Normal, QFont::Medium, QFont::DemiBold}) {
    const QFont font = missing.font(14.5, weight);
    EXPECT_EQ(font, systemFont(14.5, weight));
    EXPECT_EQ(font.weight(), weight);
  }

  // Without this family the style would fall back to the system font and the checks below would
  // fail for the wrong reason.
  ASSERT_TRUE(QFontDatabase::hasFamily("DejaVu Serif")) << "scripts/bootstrap installs fonts-dejavu-core";
  theme.fontName = "DejaVu Serif";
  const LauncherStyle named(theme, false);
  EXPECT_EQ(named.font(14.5).family(), "DejaVu Serif");
  EXPECT_EQ(named.font(14.5).weight(), QFont::Normal);
  EXPECT_EQ(named.font(14.5).pointSizeF(), systemFont(14.5).pointSizeF());
  // Every weight except Normal becomes Bold, including Light, which is thinner than regular.
  for (auto weight : {QFont::Medium, QFont::DemiBold, QFont::Bold, QFont::Light})
    EXPECT_EQ(named.font(14.5, weight).weight(), QFont::Bold) << weight;

  // No font name at all gives the system font, just like a name that is not installed.
  theme.fontName.reset();
  EXPECT_EQ(LauncherStyle(theme, false).font(12, QFont::DemiBold), systemFont(12, QFont::DemiBold));
}

TEST(DarkAppearance, TheDesktopPreferenceWinsElseTheWindowColourDecides) {
  // The window colour contradicts the preference in this line and the next, which shows that the
  // preference wins.
  EXPECT_TRUE(isDarkAppearance(ColorSchemePreference::dark, Qt::white));
  EXPECT_FALSE(isDarkAppearance(ColorSchemePreference::light, Qt::black));
  EXPECT_TRUE(isDarkAppearance(ColorSchemePreference::none, QColor(40, 40, 44)));
  EXPECT_FALSE(isDarkAppearance(ColorSchemePreference::none, QColor(239, 239, 239)));
  // An invalid colour counts as light. Its components read as black, so judging it by brightness
  // alone would give dark.
  EXPECT_FALSE(isDarkAppearance(ColorSchemePreference::none, QColor()));
  EXPECT_TRUE(isDarkAppearance(FixedColorScheme(ColorSchemePreference::dark)));
}

TEST(ThemeColorConversion, KeepsSrgbComponentsAndTurnsInvalidColoursIntoOpaqueBlack) {
  EXPECT_EQ(themeColor(QColor()), (ThemeColor{0, 0, 0, 1}));
  // An alpha of 51 is 51 / 255 = 0.2, and converting back has to return exactly 51.
  const ThemeColor red = themeColor(QColor(255, 0, 0, 51));
  EXPECT_EQ(red.red, 1);
  EXPECT_NEAR(red.alpha, 0.2, 1e-6);
  EXPECT_EQ(toQColor(red), QColor(255, 0, 0, 51));
  // The opacity replaces the alpha: multiplying the colour's 0.2 by 1 would have left 51.
  EXPECT_EQ(withOpacity(red, 1).alpha(), 255);
}

// Changes the background of the light palette alone, so tests using it rely on the style resolving
// to that palette.
Theme themeOf(ThemeMaterial material, double borderWidth, double radius, double backgroundAlpha) {
  Theme theme = BuiltInThemes::graphite();
  theme.material = material;
  theme.borderWidth = borderWidth;
  theme.cornerRadius = radius;
  theme.light.background.alpha = backgroundAlpha;
  return theme;
}

TEST(ContainerLook, GlassTintsOnlyAVisibleBackgroundAndNeverHasABorder) {
  for (auto material : {ThemeMaterial::liquidGlass, ThemeMaterial::clearGlass}) {
    // A background alpha of 0 means no tint, yet the material's base is still there to be painted.
    auto untinted = containerLook(styleOf(themeOf(material, 2, 20, 0)), WindowBackdrop::seeThrough);
    EXPECT_FALSE(untinted.tint);
    EXPECT_TRUE(untinted.base);
    EXPECT_EQ(untinted.borderWidth, 0) << "a glass theme's border width has no effect";
    auto tinted = containerLook(styleOf(themeOf(material, 2, 20, 0.3)), WindowBackdrop::seeThrough);
    ASSERT_TRUE(tinted.tint);
    EXPECT_NEAR(tinted.tint->alphaF(), 0.3, 0.01);
    EXPECT_LT(tinted.base->alpha(), 255) << "the desktop shows through glass";
  }
  // The base colour of glass depends on the dark flag, while a solid material has no base.
  EXPECT_NE(materialBase(ThemeMaterial::liquidGlass, true), materialBase(ThemeMaterial::liquidGlass, false));
  EXPECT_FALSE(materialBase(ThemeMaterial::solid, true));
}

TEST(ContainerLook, SolidAndBlurTakeTheThemesBorderAndNothingIsTranslucentWithoutCompositingOrBlur) {
  auto solid = containerLook(styleOf(themeOf(ThemeMaterial::solid, 2, 0, 0.9)), WindowBackdrop::seeThrough);
  EXPECT_EQ(solid.borderWidth, 2);
  EXPECT_EQ(solid.cornerRadius, 0);
  EXPECT_FALSE(solid.base);
  auto blur = containerLook(styleOf(themeOf(ThemeMaterial::vibrancy, 1, 14, 0.7)), WindowBackdrop::seeThrough);
  EXPECT_EQ(blur.borderWidth, 1);
  EXPECT_TRUE(blur.base && blur.tint);
  // Includes the solid material, which has no base when seen through but must get an opaque one
  // here, since nothing behind the window can be blended in.
  for (auto material : kAllThemeMaterials) {
    auto opaque = containerLook(styleOf(themeOf(material, 1, 10, 0.3)), WindowBackdrop::cut);
    ASSERT_TRUE(opaque.base);
    EXPECT_EQ(opaque.base->alpha(), 255);
    EXPECT_TRUE(opaque.cutToOutline);
    // A Wayland compositor composes the corners but blurs nothing: the inside is as opaque.
    auto corners = containerLook(styleOf(themeOf(material, 1, 10, 0.3)), WindowBackdrop::cornersOnly);
    ASSERT_TRUE(corners.base);
    EXPECT_EQ(corners.base->alpha(), 255);
    // The corners are blended by the compositor, so the window is not cut to its outline although
    // its inside is opaque.
    EXPECT_FALSE(corners.cutToOutline);
  }
  EXPECT_FALSE(blur.cutToOutline) << "a compositor shows the corners translucent";
}

// A child that paints itself red all over: the border must still show above it.
class RedContent final : public QWidget {
 protected:
  void paintEvent(QPaintEvent*) override { QPainter(this).fillRect(rect(), Qt::red); }
};

TEST(RoundedContainer, DrawsTheBorderAboveTheContentAndRoundsOnlyWithARadius) {
  Theme solid2 = themeOf(ThemeMaterial::solid, 2, 0, 1);
  // Blue cannot be confused with the red content, so each sampled pixel tells which of the two was
  // painted last.
  solid2.light.border = ThemeColor{0, 0, 1, 1};
  std::unique_ptr<RoundedContainerView> container(
      makeContainer(styleOf(solid2), new RedContent, WindowBackdrop::seeThrough));
  container->resize(200, 100);
  QImage image = rendered(*container);
  for (QPoint edge : {QPoint(100, 0), QPoint(100, 1), QPoint(0, 50), QPoint(199, 50), QPoint(100, 99)})
    EXPECT_EQ(image.pixelColor(edge), QColor(Qt::blue))
        << "a 2-point border over the content at " << edge.x() << "," << edge.y();
  // A 2-point border covers rows 0 and 1, so row 2 is the first to show the content.
  EXPECT_EQ(image.pixelColor(100, 2), QColor(Qt::red));
  EXPECT_EQ(image.pixelColor(0, 0), QColor(Qt::blue)) << "radius 0 keeps the corner square";

  const Theme solid0 = themeOf(ThemeMaterial::solid, 0, 0, 1);
  std::unique_ptr<RoundedContainerView> plain(
      makeContainer(styleOf(solid0), new RedContent, WindowBackdrop::seeThrough));
  plain->resize(200, 100);
  EXPECT_EQ(rendered(*plain).pixelColor(100, 0), QColor(Qt::red)) << "border 0 draws nothing";

  const Theme rounded = themeOf(ThemeMaterial::solid, 0, 26, 1);
  std::unique_ptr<RoundedContainerView> round(makeContainer(styleOf(rounded), nullptr, WindowBackdrop::seeThrough));
  round->resize(200, 100);
  QImage roundImage = rendered(*round);
  // With radius 26 the corner's circle is centred at (26, 26). The middle of pixel (1, 1) is about
  // 34.6 away from it, well outside the curve.
  EXPECT_EQ(qAlpha(roundImage.pixel(1, 1)), 0) << "the corner is cut";
  EXPECT_GT(qAlpha(roundImage.pixel(100, 50)), 0);
}

TEST(RoundedContainer, PaintsTheMaterialBaseUnderTheTint) {
  // Samples the centre of a 120 x 80 view without content, far from corners and edges, so the
  // colour comes from the background layers alone.
  auto pixel = [](const Theme& theme) {
    std::unique_ptr<RoundedContainerView> view(makeContainer(styleOf(theme), nullptr, WindowBackdrop::seeThrough));
    view->resize(120, 80);
    return rendered(*view).pixelColor(60, 40);
  };
  // With a background alpha of 0 this is the base by itself. The 0.3 tint painted over it must
  // change the colour.
  const QColor untinted = pixel(themeOf(ThemeMaterial::liquidGlass, 0, 10, 0));
  const QColor tinted = pixel(themeOf(ThemeMaterial::liquidGlass, 0, 10, 0.3));
  EXPECT_GT(untinted.alpha(), 0);
  EXPECT_NE(untinted, tinted);
}

}  // namespace
}  // namespace vesk::testing
