// The views around the results: the footer's layout and head-cut message, the detail
// pane's layout and heroes, and the action list's empty state, scrolling and clicks.
#include <QMouseEvent>
#include <QPainter>
#include <QTest>

#include <gtest/gtest.h>

#include "app/launcher/launcher_fixture.hpp"
#include "launcher/chrome/action_scroll.hpp"
#include "launcher/chrome/detail_layout.hpp"
#include "launcher/chrome/detail_view.hpp"
#include "launcher/chrome/footer_layout.hpp"
#include "launcher/chrome/footer_view.hpp"
#include "launcher/chrome/hero_painter.hpp"
#include "launcher/chrome/mode_chip_view.hpp"
#include "platform/testing/fake_scheduler.hpp"

namespace vesk::testing {
namespace {

// The message is cut at its head because the end of a path, the file name, is what tells results
// apart. A message that fits in the 150 px comes back unchanged, without an ellipsis.
TEST(Footer, AMessageTooWideForItsRoomShowsItsEnd) {
  const QFont font = systemFont(12);
  const QString path = "/home/ann/Documents/Projects/Launcher/very/deep/folder/structure/notes.txt";
  const QString fitted = LauncherFooterView::fittedMessage(path, font, 150);
  EXPECT_TRUE(fitted.startsWith(QChar(0x2026))) << fitted.toStdString();
  EXPECT_TRUE(fitted.endsWith("notes.txt")) << fitted.toStdString();
  EXPECT_EQ(LauncherFooterView::fittedMessage("3 results", font, 150), "3 results");
}

TEST(Footer, HintsKeepTheirWidthAtTheRightAndTheMessageGivesWay) {
  // The arguments are the footer's size, the message's width and height, and the hint widths from
  // left to right. Hints are placed from the right edge: the last one spans 534 to 584, and a gap
  // of 14 puts the first at 450 to 520. The message is centred vertically, (40 - 18) / 2 = 11.
  const auto roomy = layoutFooter(QSizeF(600, 40), 100, 18, {70, 50});
  ASSERT_EQ(roomy.hints.size(), 2u);
  EXPECT_EQ(roomy.hints[1].right(), 600 - 16);
  EXPECT_EQ(roomy.hints[1].width(), 50);
  EXPECT_EQ(roomy.hints[0].right(), roomy.hints[1].left() - 14);
  EXPECT_EQ(roomy.message, QRectF(20, 11, 100, 18));

  const auto tight = layoutFooter(QSizeF(300, 40), 1000, 18, {70, 50});
  EXPECT_EQ(tight.hints[0].width(), 70);
  // The first hint starts at 150 here (300 - 16 - 50 - 14 - 70), so a message that asked for 1000
  // gets 150 - 14 - 8 - 14 - 20 = 94. Hints are never narrowed to make room.
  EXPECT_EQ(tight.message.width(), tight.hints[0].left() - 14 - 8 - 14 - 20);

  // Without hints there is nothing to give way to, so the message keeps the width it asked for.
  const auto none = layoutFooter(QSizeF(300, 40), 80, 18, {});
  EXPECT_EQ(none.message.left(), 20);
  EXPECT_EQ(none.message.width(), 80);
}

TEST(ActionScroll, MovesTheLeastThatShowsTheRow) {
  // The arguments are the current offset, the viewport's height, the row's top and the row's
  // height. For the row below, 400 + 40 - 200 = 240 is the smallest offset that shows all of it.
  EXPECT_EQ(revealOffset(0, 200, 40, 40), 0);     // already visible
  EXPECT_EQ(revealOffset(0, 200, 400, 40), 240);  // below: bottom edges meet
  EXPECT_EQ(revealOffset(240, 200, 80, 40), 80);  // above: top edges meet
  // The arguments are the offset, the viewport's height and the content's height, so the largest
  // offset is 400 - 200 = 200. Content shorter than the viewport cannot scroll at all, and the
  // offset stays 0 instead of turning negative.
  EXPECT_EQ(clampedOffset(500, 200, 400), 200);
  EXPECT_EQ(clampedOffset(-5, 200, 100), 0);
}

DetailContent detailWith(std::string subtitle, std::vector<DetailMetadata> rows) {
  return DetailContent{"id", hero::Symbol{"doc"}, "Title", std::move(subtitle), std::move(rows)};
}

TEST(DetailLayout, TheHeroTakesWhatTitleAndTableLeave) {
  const DetailFonts fonts(styleOf(BuiltInThemes::graphite()));
  // An empty subtitle and no rows take no space: the title sits on the bottom margin of 18 and the
  // hero gets everything from the top margin down to 16 above the title.
  const auto bare = layoutDetail(detailWith("", {}), fonts, QSizeF(300, 400));
  EXPECT_FALSE(bare.subtitle);
  EXPECT_TRUE(bare.metadata.empty());
  EXPECT_EQ(bare.hero.top(), 18);
  EXPECT_EQ(bare.title.top(), bare.hero.bottom() + 16);
  EXPECT_EQ(bare.title.bottom(), 400 - 18);

  // The table is laid out from the bottom margin upwards, so each added line is paid for by the
  // hero's height. The two keys differ in length, which is what makes the equal key widths below
  // meaningful.
  const auto full =
      layoutDetail(detailWith("~/Documents", {{"Kind", "Folder"}, {"Contains", "2 items"}}), fonts, QSizeF(300, 400));
  ASSERT_TRUE(full.subtitle);
  ASSERT_EQ(full.metadata.size(), 2u);
  EXPECT_LT(full.hero.height(), bare.hero.height());
  EXPECT_EQ(full.metadata[0].value.left(), full.metadata[0].key.right() + 18);
  EXPECT_EQ(full.metadata[1].key.width(), full.metadata[0].key.width()) << "one key column";
  EXPECT_EQ(full.metadata[1].key.bottom(), 400 - 18);

  // Subtitle, title and three rows leave nothing of 120 px for the hero. Its height must stop at
  // 0, because a negative one would give an inverted rectangle.
  const auto squeezed = layoutDetail(detailWith("x", {{"a", "b"}, {"c", "d"}, {"e", "f"}}), fonts, QSizeF(300, 120));
  EXPECT_EQ(squeezed.hero.height(), 0) << "a short pane shrinks the hero, never the text";
}

TEST(DetailLayout, ACalculationResultShrinksToFitButNotBelow40Percent) {
  const LauncherStyle style = styleOf(BuiltInThemes::graphite());
  // 56 is the full size and 56 * 0.4 = 22.4 the smallest. Twelve digits fall somewhere in between,
  // while 200 digits would need less than the floor and stay on it.
  EXPECT_EQ(calculationValueSize("42", style, 300), 56);
  const double shrunk = calculationValueSize("123456789012", style, 300);
  EXPECT_LT(shrunk, 56);
  EXPECT_GE(shrunk, 56 * 0.4);
  EXPECT_EQ(calculationValueSize(QString(200, '9'), style, 300), 56 * 0.4);
}

// The lines of the text a hero shows, as bands of rows where it paints over an empty card.
int paintedLines(const QString& text, bool monospaced) {
  IconFixture icons;
  const LauncherStyle style = styleOf(BuiltInThemes::graphite());
  const QRectF box(0, 0, 320, 260);
  // Paints one text hero on a transparent image of the box's size. Everything but the text is the
  // same on each call, so two results differ only where the text has ink.
  const auto paint = [&](const std::string& shown) {
    QImage image(box.size().toSize(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    paintHero(painter, hero::Text{shown, monospaced}, box, style, icons.icons);
    return image;
  };
  // The card painted with no text is the baseline: comparing against it keeps the card's own
  // background from counting as ink.
  const QImage empty = paint(""), painted = paint(text.toStdString());
  int lines = 0;
  bool inLine = false;
  // Scans from top to bottom and counts each change from a row without ink to one with ink. Rows
  // reading no, yes, yes, no, yes give 2. This relies on at least one clear row between lines, and
  // a blank line adds nothing to the count.
  for (int y = 0; y < painted.height(); ++y) {
    bool ink = false;
    // One differing pixel is enough, so the scan of a row ends at the first.
    for (int x = 0; x < painted.width() && !ink; ++x) ink = painted.pixel(x, y) != empty.pixel(x, y);
    if (ink && !inLine) ++lines;
    inLine = ink;
  }
  return lines;
}

// A snippet's or a copied text's own line breaks start new lines, however the text writes them.
TEST(HeroText, ATextsLineBreaksStartNewLines) {
  for (const bool monospaced : {false, true}) {
    for (const char* breakAs : {"\n", "\r\n", "\r"}) {
      // A lone "\r" is told from "\r\n" by its second character, which is the string's terminating
      // zero.
      SCOPED_TRACE(std::string(monospaced ? "monospaced, " : "") + (breakAs[0] == '\n' ? "LF"
                                                                    : breakAs[1]       ? "CRLF"
                                                                                       : "CR"));
      EXPECT_EQ(
          paintedLines(QStringLiteral("Line one%1Line two%1Line three").arg(QString::fromLatin1(breakAs)), monospaced),
          3);
    }
    // The control case: without a break the same scan finds one band, so the 3 above comes from
    // the breaks.
    EXPECT_EQ(paintedLines(QStringLiteral("Line one"), monospaced), 1);
  }
}

// Drives the action list through the chrome, as the launcher does, and looks at what the shown
// view does with it. The size is fixed at 320 by 400 because the pixel strips and scroll offsets
// below depend on it.
class ActionsListTest : public ::testing::Test {
 protected:
  void SetUp() override {
    view.resize(320, 400);
    view.show();
  }
  std::vector<LauncherAction> actions(int count) {
    std::vector<LauncherAction> list;
    for (int i = 0; i < count; ++i)
      list.push_back({"a" + std::to_string(i), "Action " + std::to_string(i), "doc", std::nullopt, [] {}});
    return list;
  }
  // Title and selection are set before the actions, so both are in place when the list opens. A
  // count of 0 still opens a list, an empty one; only std::nullopt closes it.
  void open(int count) {
    chrome.setActionsTitle("Safari");
    chrome.setSelectedAction(0);
    chrome.setActions(actions(count));
  }
  ActionsListView& list() { return view.actionsList(); }

  // The order of these members matters: the chrome is built on the clock and the view on the
  // chrome and the icons, and they are destroyed in reverse.
  FakeScheduler clock;
  IconFixture icons;
  LauncherChrome chrome{styleOf(BuiltInThemes::graphite()), clock};
  LauncherDetailView view{chrome, icons.icons};
};

TEST_F(ActionsListTest, AnEmptyListShowsItsHeaderAndTheMessageRightUnderIt) {
  // The detail is filled first, so that there is something for the list to cover and something to
  // come back once it closes.
  chrome.setDetail(detailWith("sub", {}));
  open(0);
  EXPECT_TRUE(list().isVisible()) << "an open list replaces the detail, even when empty";
  const QImage image = rendered(view);
  const QRectF rows = list().rowsViewport();
  // The view is checked in three strips: the header above the rows, the 24 px where the message
  // stands, and from 30 px down to past the bottom edge, where nothing may be painted.
  EXPECT_TRUE(paintedIn(image, QRect(0, 0, 320, static_cast<int>(rows.top())))) << "header";
  EXPECT_TRUE(paintedIn(image, QRect(0, static_cast<int>(rows.top()), 320, 24))) << "No matching actions";
  EXPECT_FALSE(paintedIn(image, QRect(0, static_cast<int>(rows.top()) + 30, 320, 400))) << "nothing below";

  chrome.setActions(std::nullopt);
  EXPECT_FALSE(list().isVisible());
  EXPECT_TRUE(paintedIn(rendered(view), view.rect())) << "the detail is back";
}

TEST_F(ActionsListTest, TheListScrollsJustEnoughToShowTheSelectedAction) {
  open(20);
  const double viewport = list().rowsViewport().height();
  EXPECT_EQ(list().scrollOffset(), 0);
  chrome.setSelectedAction(15);
  // Rows are 40 px high, so row 15 ends at 16 * 40 = 640, and the least scroll that shows it lines
  // that edge up with the viewport's bottom.
  EXPECT_EQ(list().scrollOffset(), 16 * 40 - viewport);
  chrome.setSelectedAction(14);
  EXPECT_EQ(list().scrollOffset(), 16 * 40 - viewport) << "already in view";
  chrome.setSelectedAction(2);
  // Row 2 lies above the viewport, so now its top edge decides: 2 * 40 = 80.
  EXPECT_EQ(list().scrollOffset(), 80);
  // Indexes outside 0 to 19, including the one just past the end, must leave the offset alone
  // instead of scrolling to a row that does not exist.
  for (int outside : {20, -1, 99}) {
    chrome.setSelectedAction(outside);
    EXPECT_EQ(list().scrollOffset(), 80) << outside;
  }
  chrome.setSelectedAction(19);
  EXPECT_EQ(list().scrollOffset(), 20 * 40 - viewport);

  // The list is closed while scrolled to its very end, so an offset carried over to the next
  // opening would show.
  chrome.setActions(std::nullopt);
  open(20);
  EXPECT_EQ(list().scrollOffset(), 0) << "a new opening starts at the top";
}

TEST_F(ActionsListTest, OutOfRangeSelectionHighlightsNothing) {
  open(3);
  chrome.setSelectedAction(0);
  const QImage highlighted = rendered(view);
  chrome.setSelectedAction(3);
  const QImage none = rendered(view);
  // Keeps the viewport's top and width but cuts its height to one row: h + (40 - h) = 40.
  const QRect firstRow = list().rowsViewport().toRect().adjusted(0, 0, 0, 40 - list().rowsViewport().toRect().height());
  EXPECT_NE(highlighted.copy(firstRow), none.copy(firstRow));
  // A valid row is selected in between, so that -1 has a highlight to remove.
  chrome.setSelectedAction(1);
  chrome.setSelectedAction(-1);
  EXPECT_EQ(rendered(view).copy(firstRow), none.copy(firstRow));
}

TEST_F(ActionsListTest, AClickAnywhereOnARowReportsItsIndex) {
  open(5);
  std::vector<int> clicked;
  chrome.onActionClick = [&](int index) { clicked.push_back(index); };
  const QRectF rows = list().rowsViewport();
  // Row 1 covers 40 to 80 px below the viewport's top, so 45 lands in it, and near the right edge,
  // away from the title. The second click hits row 0 at its left end, and the third falls on the
  // header and reports nothing.
  QTest::mouseClick(&list(), Qt::LeftButton, Qt::NoModifier, QPointF(rows.right() - 30, rows.top() + 45).toPoint());
  QTest::mouseClick(&list(), Qt::LeftButton, Qt::NoModifier, QPointF(rows.left() + 5, rows.top() + 5).toPoint());
  QTest::mouseClick(&list(), Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
  EXPECT_EQ(clicked, (std::vector<int>{1, 0}));
}

TEST(ModeChip, IsAsWideAsItsLabelAndCallsOnClick) {
  IconFixture icons;
  int clicks = 0;
  ModeChipView chip(
      "doc.on.clipboard", "Clipboard", styleOf(BuiltInThemes::graphite()), [&] { ++clicks; }, icons.icons);
  EXPECT_EQ(chip.sizeHint().height(), 28);
  ModeChipView longer(
      "doc", "Clipboard History", styleOf(BuiltInThemes::graphite()), [] {}, icons.icons);
  // Both chips share one style, so the longer label is what makes the second one wider.
  EXPECT_GT(longer.sizeHint().width(), chip.sizeHint().width());
  // The chip is shown before the click is sent to it, and the counter is declared before the chip
  // because the callback holds a reference to it.
  chip.show();
  QTest::mouseClick(&chip, Qt::LeftButton);
  EXPECT_EQ(clicks, 1);
}

}  // namespace
}  // namespace vesk::testing
