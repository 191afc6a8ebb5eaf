#pragma once
// Where the footer's parts go: the message (or toast) at the left after an inset of 20, the
// key hints at the right before an inset of 16, 14 between parts and at least 8 of free
// room between message and hints. The hints keep their natural widths; the message gives
// way. Pure; any thread.
#include <vector>

#include <QRectF>

namespace vesk {

struct FooterLayout {
  QRectF message;
  std::vector<QRectF> hints;
};

FooterLayout layoutFooter(const QSizeF& size, double messageWidth, double itemHeight,
                          const std::vector<double>& hintWidths);

}  // namespace vesk
