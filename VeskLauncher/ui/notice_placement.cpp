#include "ui/notice_placement.hpp"

#include <algorithm>

namespace vesk {

std::optional<QRect> noticePlace(const QRect& area, const NoticeSize& size, const std::vector<QRect>& kept, int gap) {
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
  // The first band that shows every notice whole, else the one that shows the most of them.
  std::optional<QRect> chosen;
  int chosenRoom = 0;
  for (const QRect& band : bands) {
    if (band.width() < size.leastWidth || band.height() < size.leastHeight) continue;
    const int width = std::min(size.width, band.width());
    const int wanted = size.heightAt(width);
    const QRect place(band.right() + 1 - width, band.top(), width, std::min(wanted, band.height()));
    if (wanted <= band.height()) return place;
    if (!chosen || place.height() > chosenRoom) {
      chosen = place;
      chosenRoom = place.height();
    }
  }
  return chosen;
}

}  // namespace vesk
