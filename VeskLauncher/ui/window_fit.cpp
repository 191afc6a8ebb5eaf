/*
 * Fits a window's opening size to the free part of its screen, less the frame.
 */
#include "ui/window_fit.hpp"

#include <algorithm>

namespace vesk {

namespace {
// Side margins alone do not count as a report.
bool reported(const QMargins& frame) { return frame.top() > 0 || frame.bottom() > 0; }
}  // namespace

int heightInside(int availableHeight, const QMargins& reportedFrame) {
  const int frame = reported(reportedFrame) ? reportedFrame.top() + reportedFrame.bottom() : kUnreportedFrameRoom;
  return availableHeight - frame;
}

QSize openingSize(QSize wanted, QSize minimum, QSize available, const QMargins& reportedFrame) {
  const int frameWidth = reportedFrame.left() + reportedFrame.right();
  const int width = std::max(minimum.width(), std::min(wanted.width(), available.width() - frameWidth));
  // The minimum is applied last and wins: 600 free without a reported frame leaves 536, yet a
  // minimum of 560 gives 560.
  const int height =
      std::max(minimum.height(), std::min(wanted.height(), heightInside(available.height(), reportedFrame)));
  return {width, height};
}

}  // namespace vesk
