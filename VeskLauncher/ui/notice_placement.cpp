#include "ui/notice_placement.hpp"

#include <algorithm>

namespace vesk {

std::optional<QRect> noticePlace(const QRect& area, int width, int wanted, int least, const std::vector<QRect>& kept,
                                 int gap) {
  // The windows kept clear of, taken as one: a band beside them is beside all of them.
  QRect taken;
  for (const QRect& window : kept) {
    const QRect clear = window.adjusted(-gap, -gap, gap, gap);
    if (clear.intersects(area)) taken |= clear;
  }
  std::vector<QRect> bands;
  if (taken.isNull()) {
    bands.push_back(area);
  } else {
    // In the order preferred: to their right, where the window usually shows, then above them,
    // under them and to their left.
    bands = {QRect(QPoint(taken.right() + 1, area.top()), area.bottomRight()),
             QRect(area.topLeft(), QPoint(area.right(), taken.top() - 1)),
             QRect(QPoint(area.left(), taken.bottom() + 1), area.bottomRight()),
             QRect(area.topLeft(), QPoint(taken.left() - 1, area.bottom()))};
  }
  const auto roomy = [&](const QRect& band) { return band.width() >= width && band.height() >= least; };
  std::optional<QRect> chosen;
  for (const QRect& band : bands) {
    if (!roomy(band)) continue;
    if (band.height() >= wanted) {
      chosen = band;
      break;
    }
    if (!chosen || band.height() > chosen->height()) chosen = band;
  }
  if (!chosen) return std::nullopt;
  return QRect(chosen->right() + 1 - width, chosen->top(), width, std::min(wanted, chosen->height()));
}

}  // namespace vesk
