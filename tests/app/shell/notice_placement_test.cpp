// Where the notices' window goes: the top right corner of the free area while nothing of ours
// shows there, else the roomiest band beside, above or under the application's windows, and
// nowhere while they leave no band with room for it.
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "ui/notice_placement.hpp"

namespace vesk {
namespace {

TEST(NoticePlacement, TheWindowKeepsClearOfTheApplicationsWindows) {
  const QRect screen(0, 0, 1280, 1024);
  const int width = 360, gap = 12;
  const QRect centredPanel(290, 200, 700, 420);
  const struct {
    const char* what;
    std::vector<QRect> kept;
    int wanted;
    std::optional<QRect> place;
  } cases[] = {
      {"nothing shows: the top right corner", {}, 300, QRect(920, 0, 360, 300)},
      {"a window elsewhere on the screen", {QRect(0, 700, 400, 300)}, 300, QRect(920, 0, 360, 300)},
      {"a wide panel: above it, at the right", {centredPanel}, 150, QRect(920, 0, 360, 150)},
      {"a wide panel and more notices: under it", {centredPanel}, 300, QRect(920, 632, 360, 300)},
      {"taller than any band: the tallest, scrolling", {centredPanel}, 2000, QRect(920, 632, 360, 392)},
      {"a narrow window at the left: beside it, at the top", {QRect(100, 100, 600, 900)}, 900, QRect(920, 0, 360, 900)},
      {"the panel and the first-run window: clear of both",
       {centredPanel, QRect(340, 150, 600, 800)},
       300,
       QRect(920, 0, 360, 138)},
      {"a window over the whole screen: nowhere", {screen}, 300, std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const std::optional<QRect> place = noticePlace(screen, width, c.wanted, 100, c.kept, gap);
    EXPECT_EQ(place, c.place);
    if (!place) continue;
    EXPECT_TRUE(screen.contains(*place));
    for (const QRect& window : c.kept) EXPECT_FALSE(place->intersects(window.adjusted(-gap, -gap, gap, gap)));
  }
}

}  // namespace
}  // namespace vesk
