// Where the panel is placed on a screen and where its parts sit inside it, in Qt's
// coordinates (y grows downwards): a screen 1000 high whose top 25 points are a panel bar.
#include <gtest/gtest.h>

#include <QStringList>

#include "launcher/views/panel_layout.hpp"
#include "launcher/views/panel_placement.hpp"

namespace vesk::launcher {
namespace {

// The first rectangle is the whole screen and the second the part left free by the bar. Heights
// are measured on the first and the panel is kept inside the second.
const ScreenArea kScreen{QRectF(0, 0, 1440, 1000), QRectF(0, 25, 1440, 975)};

// The default place is centred, (1440 - 760) / 2 = 340, and a quarter of the full 1000 down, 250.
// A saved corner is first tested for being visible enough and then clamped: y to at most 1000 -
// 538 = 462 and x to at most 1440 - 760 = 680. A rejected corner falls back to the default place.
TEST(PanelPlacement, DefaultSavedAndClampedPlaces) {
  struct Case {
    const char* what;
    ScreenArea screen;
    double width;
    double verticalPosition;
    std::optional<QPointF> saved;
    QRectF expected;
  };
  // With a width of 1200 the left edge must move to 1000 - 1200 = -200 for the right edge to stay
  // on screen.
  const ScreenArea narrow{QRectF(0, 0, 1000, 1000), QRectF(0, 25, 1000, 975)};
  const Case cases[] = {
      {"a quarter down, centred", kScreen, 760, 0.25, std::nullopt, QRectF(340, 250, 760, 538)},
      {"at the very top: kept below the bar", kScreen, 760, 0, std::nullopt, QRectF(340, 25, 760, 538)},
      {"a saved corner", kScreen, 760, 0.25, QPointF(100, 120), QRectF(100, 120, 760, 538)},
      {"saved near the bottom: kept on screen, higher than saved", kScreen, 760, 0.25, QPointF(100, 900),
       QRectF(100, 462, 760, 538)},
      {"saved 40 from the right edge: not used", kScreen, 760, 0.25, QPointF(1400, 120), QRectF(340, 250, 760, 538)},
      {"saved 41 from the right edge: used, then pulled in", kScreen, 760, 0.25, QPointF(1399, 120),
       QRectF(680, 120, 760, 538)},
      {"saved 20 above the bottom: not used", kScreen, 760, 0.25, QPointF(100, 980), QRectF(340, 250, 760, 538)},
      {"saved on another screen: not used", kScreen, 760, 0.25, QPointF(2000, 120), QRectF(340, 250, 760, 538)},
      {"wider than the screen: the right edge wins", narrow, 1200, 0.25, std::nullopt, QRectF(-200, 250, 1200, 538)},
  };
  for (const Case& c : cases)
    EXPECT_EQ(panelFrame(c.screen, c.width, c.verticalPosition, c.saved), c.expected) << c.what;
  // 760 is the lower limit: narrower themes are widened to it and wider ones keep their width.
  EXPECT_EQ(panelWidth(420), 760);
  EXPECT_EQ(panelWidth(900), 900);
}

TEST(PanelPlacement, SavedPositionsAreListsOfNumbers) {
  EXPECT_EQ(decodeSavedPosition(QVariantList{10, 20.5}), (std::vector<double>{10, 20.5}));
  EXPECT_EQ(decodeSavedPosition(QStringList{"10", "20"}), (std::vector<double>{10, 20}));  // as an INI file reads back
  // Decoding checks that the entries are numbers, not how many there are, so a caller that needs
  // two must check the length itself.
  EXPECT_EQ(decodeSavedPosition(QVariantList{1, 2, 3}), (std::vector<double>{1, 2, 3}));
  // One entry that is no number rejects the whole list. A single string is not split at its comma
  // either, and a value never saved gives the same empty answer.
  EXPECT_EQ(decodeSavedPosition(QVariantList{"left", 20}), std::nullopt);
  EXPECT_EQ(decodeSavedPosition(QVariant(QStringLiteral("10,20"))), std::nullopt);
  EXPECT_EQ(decodeSavedPosition(QVariant()), std::nullopt);
}

// The parts fill the panel without gaps. Across, the list's 350, the divider's 1 and the detail's
// 409 make 760. Down, 59 above the list, its 440, the separator's 1 and the footer's 38 make 538.
TEST(PanelLayout, StandardPanel) {
  PanelLayout layout = panelLayout(PanelLayoutInput{QSizeF(760, 538), std::nullopt, std::nullopt, 30, 0});
  EXPECT_EQ(layout.searchIcon, QRectF(22, 18, 22, 22));
  EXPECT_EQ(layout.searchField, QRectF(56, 14, 760 - 22 - 56, 30));
  EXPECT_EQ(layout.separator, QRectF(0, 58, 760, 1));
  EXPECT_EQ(layout.list, QRectF(0, 59, 350, 440));
  EXPECT_EQ(layout.listDivider, QRectF(350, 59, 1, 440));
  EXPECT_EQ(layout.detail, QRectF(351, 59, 409, 440));
  EXPECT_EQ(layout.footerSeparator, QRectF(0, 499, 760, 1));
  EXPECT_EQ(layout.footer, QRectF(0, 500, 760, 38));
  EXPECT_FALSE(layout.chip);
}

TEST(PanelLayout, ChipAndCountShrinkTheFieldWhichKeepsFortyPoints) {
  PanelLayout layout = panelLayout(PanelLayoutInput{QSizeF(760, 538), QSizeF(90, 28), QSizeF(60, 16), 30, 2});
  EXPECT_EQ(layout.chip, QRectF(56, 15, 90, 28));
  EXPECT_EQ(layout.countLabel, QRectF(760 - 22 - 60, 21, 60, 16));
  // The field starts 10 after the chip, at 56 + 90 + 10 = 156, and ends 12 before the count, at
  // 678 - 12 = 666, so it is 510 wide.
  EXPECT_EQ(layout.searchField, QRectF(156, 16, layout.countLabel.left() - 12 - 156, 30));

  // The chip pushes the field's start to 56 + 600 + 10 = 666, exactly where it has to end. The
  // remaining width of 0 is raised to 40.
  PanelLayout crowded = panelLayout(PanelLayoutInput{QSizeF(760, 538), QSizeF(600, 28), QSizeF(60, 16), 30, 0});
  EXPECT_EQ(crowded.searchField.width(), 40);
}

}  // namespace
}  // namespace vesk::launcher
