// The theme miniature: its sizes and fitted scale, the matched part of the sample titles,
// and what a painted miniature shows at chosen pixels, hand-edited sizes included.
#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include "content/theme_built_ins.hpp"
#include "platform/testing/recording_symbol_icons.hpp"
#include "settings/panes/appearance/preview/fitted_theme_preview.hpp"
#include "settings/panes/appearance/preview/highlight_runs.hpp"
#include "settings/panes/appearance/preview/preview_metrics.hpp"
#include "settings/panes/appearance/preview/preview_painter.hpp"
#include "settings/panes/appearance/preview/sample_rows.hpp"
#include "settings/panes/appearance/preview/theme_preview.hpp"

namespace vesk::testing {
namespace {

// Sets the seven values the size calculations are tested with and leaves the rest at the defaults
// of Theme, so a changed default may shift the numbers expected below.
Theme sized(double width, double search, double title, double subtitle, double row, double icon, bool subtitles) {
  Theme theme;
  theme.id = "sized";
  theme.width = width;
  theme.searchFontSize = search;
  theme.titleFontSize = title;
  theme.subtitleFontSize = subtitle;
  theme.rowHeight = row;
  theme.iconSize = icon;
  theme.showsSubtitles = subtitles;
  return theme;
}

TEST(ThemePreviewMetrics, NaturalSizeRowHeightIconAndListColumn) {
  // The icon size of 64 is deliberately larger than the row of 44, so the limit 44 - 6 = 38
  // decides.
  const Theme theme = sized(680, 20, 14, 11, 44, 64, true);
  EXPECT_EQ(naturalSize(theme), (PreviewSize{680, 264}));
  EXPECT_DOUBLE_EQ(previewRowHeight(theme), 44);
  EXPECT_DOUBLE_EQ(previewIconSide(theme), 38) << "the icon never exceeds the row less 6";
  // The list column keeps the proportion 350 to 900, so a width of 680 gives about 264.4.
  EXPECT_DOUBLE_EQ(previewListWidth(theme), 680.0 * 350 / 900);
  EXPECT_NEAR(previewListWidth(theme), 264.444, 0.001);
  EXPECT_DOUBLE_EQ(previewListWidth(sized(900, 20, 14, 11, 44, 64, true)), 350);

  // Without subtitles a row needs the title plus 10; a smaller row height is overridden.
  const Theme bare = sized(680, 20, 14, 11, 20, 64, false);
  // The title of 14 plus 10 is 24, which beats the stored row height of 20.
  EXPECT_DOUBLE_EQ(previewRowHeight(bare), 24);
  // Each of the three rows is 20 lower than before, 44 against 24, so the height falls by 60 from
  // 264 to 204.
  EXPECT_EQ(naturalSize(bare).height, 204);
  // A large search text makes the search row taller than its 58-point least.
  EXPECT_EQ(naturalSize(sized(680, 40, 14, 11, 44, 64, true)).height, 264 - 58 + 72);

  Theme rows = theme;
  rows.visibleRows = 15;
  EXPECT_EQ(naturalSize(rows), naturalSize(theme)) << "the miniature always shows three rows";
}

TEST(ThemePreviewMetrics, FittedScaleTakesTheTighterSideAndNeverFallsBelowFivePercent) {
  struct Case {
    // The inset is taken off both sides, so it counts twice in each direction.
    double width, height, inset;
    PreviewSize natural;
    double scale;
  };
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double infinity = std::numeric_limits<double>::infinity();
  // In the first case 300 - 28 = 272 and 272 / 680 = 0.4, while the height would allow 112 / 264,
  // about 0.42; the smaller wins. In the third the height decides. A space of 10 leaves -18, and
  // like zero, negative, NaN and infinite sizes it ends at 0.05, so a caller gets a positive
  // finite scale in each of these cases.
  const Case cases[] = {
      {300, 140, 14, {680, 264}, 0.4},          {300, 400, 14, {680, 264}, 0.4},
      {1000, 140, 14, {680, 264}, 112.0 / 264}, {10, 10, 14, {680, 264}, 0.05},  // no room at all
      {300, 140, 14, {0, 264}, 0.05},                                            // a hand-edited width of 0
      {300, 140, 14, {-680, 264}, 0.05},                                         // or a negative one
      {300, 140, 14, {680, 0}, 0.05},           {300, 140, 14, {nan, 264}, 0.05},
      {300, 140, 14, {infinity, 264}, 0.05},    {infinity, infinity, 14, {680, 264}, 0.05},
  };
  for (const Case& c : cases) {
    EXPECT_DOUBLE_EQ(fittedScale(c.width, c.height, c.inset, c.natural), c.scale)
        << c.width << "x" << c.height << " for " << c.natural.width << "x" << c.natural.height;
  }
}

TEST(ThemePreviewText, HighlightsCountTheCharactersAReaderSees) {
  struct Case {
    QString title;
    // Counts visible characters, not QChars. A count past the end takes the whole title, and zero
    // or a negative count takes nothing.
    int count;
    QString matched, rest;
  };
  // An "e" with a combining accent is two QChars but one character, so a count of 2 takes three
  // QChars. The thumb with its skin tone is four QChars and counts as one. Cutting by QChar would
  // split these and draw broken glyphs.
  const Case cases[] = {
      {"Safari", 3, "Saf", "ari"},
      {"Sa", 3, "Sa", ""},
      {"Safari", 0, "", "Safari"},
      {"Safari", -2, "", "Safari"},
      {QString::fromUtf8("e\u0301te\u0301"), 2, QString::fromUtf8("e\u0301t"), QString::fromUtf8("e\u0301")},
      {QString::fromUtf8("\U0001F44D\U0001F3FDok"), 1, QString::fromUtf8("\U0001F44D\U0001F3FD"), "ok"},
      {"", 3, "", ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(highlightRuns(c.title, c.count), (HighlightRuns{c.matched, c.rest})) << c.title.toStdString();
  }

  Theme theme;
  std::vector<std::string> labels;
  // With shortcuts on, the label is made from the row's position counted from 1. With them off, it
  // comes from the sample row itself, hence "App", "Text", "App".
  for (bool shortcuts : {true, false}) {
    theme.showsShortcuts = shortcuts;
    for (int index = 0; index < 3; ++index) labels.push_back(trailingLabel(theme, index, sampleRows()[index]));
  }
  EXPECT_EQ(labels, (std::vector<std::string>{"Ctrl+1", "Ctrl+2", "Ctrl+3", "App", "Text", "App"}));
}

// A solid theme in chosen colours: opaque background, so a pixel shows exactly what lies there.
Theme solidTheme(const char* background, const char* selection, const char* border, double borderWidth) {
  Theme theme = sized(680, 20, 14, 11, 44, 34, true);
  theme.material = ThemeMaterial::solid;
  theme.appearance = ThemeAppearance::light;
  theme.cornerRadius = 12;
  // A built-in palette supplies the text colours, which the callers do not choose.
  theme.light = BuiltInThemes::paper().light;
  // fromHex gives an optional that is dereferenced unchecked, so callers must pass well-formed
  // colour texts.
  theme.light.background = *ThemeColor::fromHex(background);
  theme.light.selectionBackground = *ThemeColor::fromHex(selection);
  theme.light.border = *ThemeColor::fromHex(border);
  theme.borderWidth = borderWidth;
  // No font name means the system font, so these pixels do not depend on a named font being
  // installed.
  theme.fontName.reset();
  return theme;
}

class ThemePreviewPixels : public ::testing::Test {
 protected:
  // Room on each side of the frame. paint and at must use the same margin, or the sampled pixels
  // shift.
  static constexpr int kMargin = 60;

  // The miniature at scale 1 with its frame's corner at (kMargin, kMargin).
  QImage paint(const Theme& theme, bool isDark = false) {
    const PreviewSize natural = naturalSize(theme);
    // A natural size of 680 by 264 gives an image of 800 by 384. The casts need a finite, positive
    // size, so themes with broken sizes go through fittedPreviewImage instead.
    QImage image(static_cast<int>(natural.width) + 2 * kMargin, static_cast<int>(natural.height) + 2 * kMargin,
                 QImage::Format_ARGB32_Premultiplied);
    // A new QImage has undefined contents, so it must be filled before anything is blended onto
    // it.
    image.fill(Qt::transparent);
    QPainter painter(&image);
    paintThemePreview(painter, QPointF(kMargin, kMargin), PreviewPicture{theme, isDark, 1}, symbols_);
    return image;
  }
  // Takes positions relative to the frame's corner and drops the fraction: x = 0.5 reads the
  // frame's first pixel column, which is column 60 of the image.
  static QColor at(const QImage& image, double x, double y) {
    return image.pixelColor(kMargin + static_cast<int>(x), kMargin + static_cast<int>(y));
  }
  // A difference of 3 out of 255 per channel leaves room for rounding when colours are blended.
  static void expectNear(const QColor& shown, const QColor& expected, const char* what) {
    EXPECT_NEAR(shown.red(), expected.red(), 3) << what;
    EXPECT_NEAR(shown.green(), expected.green(), 3) << what;
    EXPECT_NEAR(shown.blue(), expected.blue(), 3) << what;
    EXPECT_NEAR(shown.alpha(), expected.alpha(), 3) << what;
  }

  RecordingSymbolIcons symbols_;
};

TEST_F(ThemePreviewPixels, SolidBackgroundCappedSelectionAndBorderOnlyWhenWide) {
  const Theme theme = solidTheme("#336699FF", "#FF0000FF", "#00FF00FF", 0);
  const QImage image = paint(theme);
  const PreviewSize natural = naturalSize(theme);
  // The middle of the footer, between its two texts.
  expectNear(at(image, natural.width / 2, natural.height - 15), QColor(0x33, 0x66, 0x99), "empty footer");

  // The selected row, below its texts: the opaque red shows at a quarter over the background.
  const double rowTop = previewSearchHeight(theme) + 1 + 32;
  // Three quarters of the background plus a quarter of red: 51 × 0.75 + 63.75 = 102 for red, 102 ×
  // 0.75 gives 76 for green and 153 × 0.75 gives 114 for blue.
  const QColor blend(static_cast<int>(0x33 * 0.75 + 255 * 0.25), static_cast<int>(0x66 * 0.75),
                     static_cast<int>(0x99 * 0.75));
  // The row is 44 high, so 41 lies three pixels above its lower edge. Adding another 44 samples
  // the same spot one row down.
  expectNear(at(image, 170, rowTop + 41), blend, "selected row");
  expectNear(at(image, 170, rowTop + 44 + 41), QColor(0x33, 0x66, 0x99), "second row is not selected");

  // The left edge beside the search row: no border at width 0, the border colour at width 2.
  const double searchMiddle = previewSearchHeight(theme) / 2;
  expectNear(at(image, 0.5, searchMiddle), QColor(0x33, 0x66, 0x99), "no border");
  const QImage bordered = paint(solidTheme("#336699FF", "#FF0000FF", "#00FF00FF", 2));
  expectNear(at(bordered, 0.5, searchMiddle), QColor(0, 255, 0), "border");
}

TEST_F(ThemePreviewPixels, TheDarkPaletteServesOnlyWhereTheAppearanceSaysDark) {
  // The selection and the border have zero alpha, so the background is what the sampled pixel
  // shows. White for light and black for dark tell the two palettes apart.
  Theme theme = solidTheme("#FFFFFFFF", "#FF000000", "#00000000", 0);
  theme.dark = theme.light;
  theme.dark->background = *ThemeColor::fromHex("#000000FF");
  const QPointF empty(340, naturalSize(theme).height - 15);
  struct Case {
    ThemeAppearance appearance;
    bool isDark;
    bool hasDark;
    QColor shown;
  };
  // Black is expected when the appearance is dark, or is system on a dark desktop, and the theme
  // has a dark palette. The last case lacks one and falls back to white.
  const Case cases[] = {
      {ThemeAppearance::system, true, true, Qt::black}, {ThemeAppearance::system, false, true, Qt::white},
      {ThemeAppearance::light, true, true, Qt::white},  {ThemeAppearance::dark, false, true, Qt::black},
      {ThemeAppearance::dark, true, false, Qt::white},  // no dark palette: the light one
  };
  for (const Case& c : cases) {
    // Each case changes its own copy, because removing the dark palette would otherwise carry over
    // to later cases.
    Theme shown = theme;
    shown.appearance = c.appearance;
    if (!c.hasDark) shown.dark.reset();
    expectNear(at(paint(shown, c.isDark), empty.x(), empty.y()), c.shown, "palette");
  }
}

TEST_F(ThemePreviewPixels, ScaledPreviewHasHalfTheNaturalSize) {
  const Theme theme = sized(680, 20, 14, 11, 44, 64, true);
  ThemePreview preview(PreviewPicture{theme, false, 0.5}, symbols_);
  EXPECT_EQ(preview.size(), QSize(340, 132));
  // Setting a new picture must resize the widget too: the scale goes from 0.5 to 1, and 340 by 132
  // becomes 680 by 264.
  preview.setPicture(PreviewPicture{theme, false, 1});
  EXPECT_EQ(preview.size(), QSize(680, 264));
}

TEST_F(ThemePreviewPixels, HandEditedSizesDrawWithoutWarningsAndLeaveTheThemeAlone) {
  std::vector<Theme> broken;
  // Each call starts from a fresh duplicate of a working theme, so the changes do not add up from
  // one broken theme to the next.
  auto add = [&](auto change) {
    Theme theme = BuiltInThemes::liquidGlass().duplicate();
    change(theme);
    broken.push_back(theme);
  };
  add([](Theme& t) { t.width = 0; });
  add([](Theme& t) { t.width = -300; });
  // Finite but far beyond the range of int. The fitted scale stops at 0.05, which still leaves
  // 5e10 pixels, so drawing must cope while the image stays 300 by 140.
  add([](Theme& t) { t.width = 1e12; });
  add([](Theme& t) {
    t.searchFontSize = 0;
    t.titleFontSize = -40;
    t.subtitleFontSize = 0;
  });
  add([](Theme& t) {
    t.rowHeight = -500;
    t.iconSize = -20;
    t.titleFontSize = -100;
  });
  add([](Theme& t) {
    t.cornerRadius = -10;
    t.borderWidth = -3;
  });
  add([](Theme& t) { t.fontName = "No Such Font Anywhere"; });

  // The message handler is a plain function pointer, so its lambda cannot capture a local; a
  // static can be reached without capturing. Being static it also outlives the test, hence the
  // clearing when the test runs again.
  static std::vector<std::string> warnings;
  warnings.clear();
  const QtMessageHandler previous =
      qInstallMessageHandler([](QtMsgType type, const QMessageLogContext&, const QString& text) {
        // Debug output is ignored; every other message type is kept and fails the test.
        if (type != QtDebugMsg) warnings.push_back(text.toStdString());
      });
  for (const Theme& theme : broken) {
    // Compared after drawing, to show that limiting the sizes happens on a copy and not in the
    // caller's theme.
    const Theme before = theme;
    const QImage image = fittedPreviewImage(theme, false, 14, QSize(300, 140), 1, symbols_);
    EXPECT_EQ(image.size(), QSize(300, 140));
    EXPECT_EQ(theme, before);
  }
  // The handler is process-wide, so the previous one goes back before the checks that follow and
  // before other tests run.
  qInstallMessageHandler(previous);
  // The streamed text is evaluated when the check fails, so front() is not called on an empty
  // list.
  EXPECT_TRUE(warnings.empty()) << warnings.front();

  // A font name that names no installed font still draws the query.
  Theme named = solidTheme("#FFFFFFFF", "#FF000000", "#00000000", 0);
  named.fontName = "No Such Font Anywhere";
  // Black query text on a white background makes lightness a simple test for text.
  named.light.searchText = *ThemeColor::fromHex("#000000FF");
  const QImage image = paint(named);
  int inked = 0;
  for (int y = 0; y < static_cast<int>(previewSearchHeight(named)); ++y) {
    // Each comparison adds 1 for a dark pixel. The limit of 20 is low because the substitute font,
    // and so its shapes, differs between systems.
    for (int x = 60; x < 200; ++x) inked += at(image, x, y).lightness() < 128;
  }
  EXPECT_GT(inked, 20);
}

}  // namespace
}  // namespace vesk::testing
