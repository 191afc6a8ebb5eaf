/*
 * Checks how large type is sized and how its window behaves. The layout tests call largeTypeLayout
 * with a made-up text measure, so the sizes tried and the panel's rectangle can be worked out by
 * hand. The window tests show real panels, with real fonts, and need a running QApplication.
 * There, show puts up a panel that panel() returns, and panel() is null again once a key, a click
 * or a loss of focus has closed it.
 */
#include <gtest/gtest.h>

#include <cmath>

#include <QApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QScreen>

#include "app/screenshots.hpp"
#include "launcher/large_type_window.hpp"
#include "support/event_loop.hpp"

namespace vesk {
namespace {

using testing::runUntil;
using testing::saveScreenshot;

// The two rectangles differ so that a test can tell them apart: the visible part limits the text,
// while the full screen centres the panel.
const QRect kFull(0, 0, 1280, 800);
const QRect kVisible(0, 30, 1280, 770);  // L = 0.85 × 1280 − 80 = 1008

// One line of text as wide as half the type size per character; every size tried is logged.
struct FakeMeasure {
  // The width limit passed as the third argument is ignored, so this text never wraps and only a
  // smaller size makes it narrower.
  double heightFactor = 1.25;
  std::vector<int> tried;
  QSizeF operator()(const QString& text, int size, double) {
    tried.push_back(size);
    return QSizeF(text.size() * size * 0.5, size * heightFactor);
  }
};

LargeTypeLayout layoutOf(const QString& text, FakeMeasure& measure) {
  // The lambda refers to the caller's measure, so the sizes tried are logged there even if the
  // callable itself is copied.
  return largeTypeLayout(text, kVisible, kFull,
                         [&measure](const QString& t, int s, double l) { return measure(t, s, l); });
}

// The width is 5 × 120 × 0.5 = 300 plus 80, the height 120 × 1.25 = 150 plus 60. The first size
// already fits, so it is the only one measured. Centring gives x = (1280 − 380) / 2 = 450 and y =
// (800 − 210) / 2 = 295; within the visible part y would be 310.
TEST(LargeTypeLayoutTest, AShortWordIsShownAt120InAPanelOfItsSizePlusMargins) {
  FakeMeasure measure;
  LargeTypeLayout layout = layoutOf("Hello", measure);  // 300 × 150
  EXPECT_EQ(measure.tried, std::vector<int>{120});
  EXPECT_EQ(layout.fontSize, 120);
  // 380 × 210, centred on the whole screen (not the visible part).
  EXPECT_EQ(layout.panel, QRect(450, 295, 380, 210));
}

// The size drops in steps of 8 from 120. At 16 the text is still 1600 high against a limit of 539,
// yet 16 is used.
TEST(LargeTypeLayoutTest, TextTooTallEverywhereStopsAt16AndMayOutgrowTheScreen) {
  FakeMeasure measure{100.0};  // height 100 × size: never within 0.7 × 770
  LargeTypeLayout layout = layoutOf("tall", measure);
  EXPECT_EQ(measure.tried, (std::vector<int>{120, 112, 104, 96, 88, 80, 72, 64, 56, 48, 40, 32, 24, 16}));
  EXPECT_EQ(layout.fontSize, 16);
  EXPECT_EQ(layout.panel.height(), 1600 + 60);
  EXPECT_GT(layout.panel.height(), kFull.height());
}

TEST(LargeTypeLayoutTest, AnUnbreakableWordWiderThanTheLimitShrinksTheType) {
  FakeMeasure measure;
  // 21 characters, 10.5 × size wide: too wide for 1008 until size 96; every height fits.
  LargeTypeLayout layout = layoutOf("Donaudampfschifffahrt", measure);
  // At 104 the word is 1092 wide; at 96 it is exactly 1008, so a width equal to the limit counts
  // as fitting.
  EXPECT_EQ(measure.tried, (std::vector<int>{120, 112, 104, 96}));
  EXPECT_EQ(layout.fontSize, 96);
  EXPECT_EQ(layout.panel.width(), 1088);  // 0.85 × the screen: the widest a panel gets
}

// The panels the application has on screen.
std::vector<LargeTypePanel*> visiblePanels() {
  std::vector<LargeTypePanel*> out;
  for (QWidget* widget : QApplication::topLevelWidgets()) {
    if (auto* panel = dynamic_cast<LargeTypePanel*>(widget); panel && panel->isVisible()) out.push_back(panel);
  }
  return out;
}

QLabel* labelOf(LargeTypePanel* panel) { return panel->findChild<QLabel*>(); }

class LargeTypeWindowTest : public ::testing::Test {
 protected:
  // Also runs after tests that have already closed the panel. It keeps a leftover panel from being
  // counted by visiblePanels in a later test.
  void TearDown() override { window.dismiss(); }
  LargeTypeWindow window;
};

TEST_F(LargeTypeWindowTest, OneWordIsShownAt120WithTheWordsMeasuredSize) {
  window.show("Hello");
  LargeTypePanel* panel = window.panel();
  ASSERT_NE(panel, nullptr);
  EXPECT_TRUE(panel->isVisible());
  EXPECT_EQ(panel->layout().fontSize, 120);
  EXPECT_EQ(labelOf(panel)->font().pixelSize(), 120);
  EXPECT_EQ(labelOf(panel)->text(), "Hello");

  // The huge width limit rules out wrapping. Measured sizes can be fractional, so they are rounded
  // up before the margins of 40 at each side and 30 above and below are added.
  QSizeF word = measureLargeType("Hello", 120, 1e6);
  EXPECT_EQ(panel->size(), QSize(std::ceil(word.width()) + 80, std::ceil(word.height()) + 60));
  QRect screen = QGuiApplication::primaryScreen()->geometry();
  // One pixel of slack, since the centre of a rectangle is rounded to whole pixels.
  EXPECT_LE(std::abs(panel->geometry().center().x() - screen.center().x()), 1);
  EXPECT_EQ(labelOf(panel)->geometry(), QRect(40, 30, panel->width() - 80, panel->height() - 60));
  saveScreenshot(*panel, "large-type-word.png");
}

TEST_F(LargeTypeWindowTest, ALongTextWrapsAndStopsAtTheSmallestSize) {
  QString text;
  // 15,000 characters, far too many for the larger sizes, with spaces where lines can break.
  for (int i = 0; i < 3000; ++i) text += "word ";
  window.show(text);
  ASSERT_NE(window.panel(), nullptr);
  EXPECT_EQ(window.panel()->layout().fontSize, 16);
  EXPECT_LE(window.panel()->width(),
            static_cast<int>(0.85 * QGuiApplication::primaryScreen()->availableGeometry().width()));
}

TEST_F(LargeTypeWindowTest, ANewTextReplacesTheShownOne) {
  window.show("first");
  window.show("second");
  // The condition is never true, so this simply lets events run for 50 ms, giving the first panel
  // time to go away.
  runUntil([] { return false; }, 50);
  std::vector<LargeTypePanel*> panels = visiblePanels();
  ASSERT_EQ(panels.size(), 1u);
  EXPECT_EQ(panels[0], window.panel());
  EXPECT_EQ(labelOf(panels[0])->text(), "second");
}

TEST_F(LargeTypeWindowTest, AnyKeyOrClickClosesThePanel) {
  // A modifier pressed on its own, such as Shift, closes the panel as well.
  const int keys[] = {Qt::Key_Escape, Qt::Key_Return, Qt::Key_A, Qt::Key_Shift};
  for (int key : keys) {
    window.show("key");
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
    // sendEvent delivers the event before it returns, so panel() must be null at once, without
    // running the event loop.
    QApplication::sendEvent(window.panel(), &press);
    EXPECT_EQ(window.panel(), nullptr) << key;
  }
  window.show("click");
  // This point lies in the margin, outside the label, which starts at (40, 30).
  QPointF inside(10, 10);
  QMouseEvent click(QEvent::MouseButtonPress, inside, window.panel()->mapToGlobal(inside), Qt::LeftButton,
                    Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(window.panel(), &click);
  EXPECT_EQ(window.panel(), nullptr);
  runUntil([] { return false; }, 50);
  EXPECT_TRUE(visiblePanels().empty());
}

TEST_F(LargeTypeWindowTest, FocusGoingElsewhereClosesThePanel) {
  window.show("focus");
  // The panel has to be active first; otherwise it would have no focus to lose and the second wait
  // would prove nothing.
  ASSERT_TRUE(runUntil([&] { return window.panel() && window.panel()->isActiveWindow(); }, 2000));
  QWidget other;
  other.show();
  other.activateWindow();
  EXPECT_TRUE(runUntil([&] { return window.panel() == nullptr; }, 2000));
}

}  // namespace
}  // namespace vesk
