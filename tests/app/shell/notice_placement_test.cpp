// Where the notices' window goes: the top right corner of the free area while nothing of ours
// shows there, else the topmost place beside, above or under what does (the application's
// windows, or an ordinary window's controls and text) that shows the notices whole (the window
// narrower, its notices then taller, where a place is narrower), else the tallest, and nowhere
// while they leave no place with room for it.
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "ui/notice_placement.hpp"

namespace vesk {
namespace {

TEST(NoticePlacement, TheWindowKeepsClearOfTheApplicationsWindows) {
  const QRect screen(0, 0, 1280, 1024);
  const int gap = 12;
  const QRect widePanel(190, 200, 900, 420);
  const struct {
    const char* what;
    std::vector<QRect> kept;
    int wanted;  // at the full width of 360; a narrower window's notices need more
    std::optional<QRect> place;
  } cases[] = {
      {"nothing shows: the top right corner", {}, 300, QRect(920, 0, 360, 300)},
      {"a window elsewhere on the screen", {QRect(0, 700, 400, 300)}, 300, QRect(920, 0, 360, 300)},
      {"a wide panel: above it, at the right", {widePanel}, 150, QRect(920, 0, 360, 150)},
      {"a wide panel and more notices: under it", {widePanel}, 300, QRect(920, 632, 360, 300)},
      {"taller than any band: the tallest, scrolling", {widePanel}, 2000, QRect(920, 632, 360, 392)},
      {"a narrow window at the left: beside it, at the top", {QRect(100, 100, 600, 900)}, 900, QRect(920, 0, 360, 900)},
      {"a narrower panel: beside it, the window narrower and taller",
       {QRect(290, 200, 700, 420)},
       300,
       QRect(1002, 0, 278, 388)},
      {"a centred first-run window: beside it, narrower and taller",
       {QRect(340, 0, 600, 1024)},
       300,
       QRect(952, 0, 328, 329)},
      {"the panel and the first-run window: beside the one, under the other, whole",
       {widePanel, QRect(340, 150, 600, 800)},
       300,
       QRect(952, 632, 328, 329)},
      {"a window over the whole screen: nowhere", {screen}, 300, std::nullopt},
      // An ordinary window over the whole screen leaves the room its controls and text do not
      // take: a column of sections at its left, and rows at the top of its pane.
      {"under the rows of a window's pane, at the right",
       {QRect(0, 0, 220, 1024), QRect(240, 0, 1040, 300), QRect(240, 320, 400, 40)},
       300,
       QRect(920, 312, 360, 300)},
      {"under the rows, between wide sections and a block: narrower and taller",
       {QRect(0, 0, 400, 1024), QRect(420, 0, 860, 300), QRect(700, 320, 580, 704)},
       300,
       QRect(412, 312, 276, 391)},
      {"a gap between rows lower than the least height: nowhere",
       {QRect(0, 0, 1280, 500), QRect(0, 580, 1280, 444)},
       300,
       std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const NoticeSize size{360, 260, [&](int width) { return c.wanted * 360 / width; }, 100};
    const std::optional<QRect> place = noticePlace(screen, size, c.kept, gap);
    EXPECT_EQ(place, c.place);
    if (!place) continue;
    EXPECT_TRUE(screen.contains(*place));
    for (const QRect& window : c.kept) EXPECT_FALSE(place->intersects(window.adjusted(-gap, -gap, gap, gap)));
  }
}

}  // namespace
}  // namespace vesk
