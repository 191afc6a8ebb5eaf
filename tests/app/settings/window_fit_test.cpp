// How large the settings and first-run windows open: whole inside the free part of the
// screen with their frame, with room kept for a frame the window manager does not report.
#include "ui/window_fit.hpp"

#include <gtest/gtest.h>

namespace vesk {
namespace {

TEST(WindowFit, TheFrameStaysOnTheScreenReportedOrNot) {
  const QMargins none;
  const QMargins mutter(0, 37, 0, 0);  // a title bar above, reported once framed
  EXPECT_EQ(heightInside(800, none), 800 - kUnreportedFrameRoom);
  EXPECT_EQ(heightInside(768, mutter), 768 - 37);
  EXPECT_EQ(heightInside(800, QMargins(4, 0, 4, 4)), 796) << "a frame reported below only";
}

TEST(WindowFit, TheSettingsWindowOpensAsLargeAsItWantsWhereItFits) {
  const QSize wanted{1120, 740};
  const QSize minimum{900, 600};
  const struct {
    const char* name;
    QSize available;
    QMargins frame;
    QSize opens;
  } cases[] = {
      {"a large screen", {1920, 1200}, {}, wanted},
      {"800 high, no frame reported (sway)", {1280, 800}, {}, {1120, 800 - kUnreportedFrameRoom}},
      {"768 high under a reported title bar", {1366, 768}, {1, 37, 1, 1}, {1120, 768 - 38}},
      {"narrower than wanted", {1024, 768}, {}, {1024, 768 - kUnreportedFrameRoom}},
      {"smaller than the minimum", {800, 600}, {}, minimum},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(openingSize(wanted, minimum, c.available, c.frame), c.opens);
  }
}

}  // namespace
}  // namespace vesk
