/*
 * Computes the default place first, lets a saved corner replace it when its probe point is
 * visible, and clamps the result in either case. Decoding a stored position is separate and does
 * not check how many numbers there are.
 */
#include "launcher/views/panel_placement.hpp"

#include <algorithm>

namespace vesk::launcher {

double panelWidth(double themeWidth) { return std::max(kMinimumPanelWidth, themeWidth); }

QRectF panelFrame(const ScreenArea& screen, double width, double verticalPosition,
                  const std::optional<QPointF>& saved) {
  const QRectF& visible = screen.visible;
  double top = screen.frame.top() + screen.frame.height() * verticalPosition;
  double x = visible.center().x() - width / 2;
  // QRectF::contains counts the edges in; the test point must lie strictly inside.
  if (saved) {
    const QPointF probe(saved->x() + 40, saved->y() + 20);
    if (probe.x() > visible.left() && probe.x() < visible.right() && probe.y() > visible.top() &&
        probe.y() < visible.bottom()) {
      x = saved->x();
      top = saved->y();
    }
  }
  top = std::max(top, visible.top());
  // Must follow the clamp to the top: on a visible area 500 high, the panel of 538 then starts 38
  // above it and keeps its bottom edge in view.
  top = std::min(top, visible.bottom() - kPanelHeight);
  x = std::min(std::max(x, visible.left()), visible.right() - width);
  return QRectF(x, top, width, kPanelHeight);
}

std::optional<std::vector<double>> decodeSavedPosition(const QVariant& stored) {
  if (stored.typeId() != QMetaType::QVariantList && stored.typeId() != QMetaType::QStringList) return std::nullopt;
  std::vector<double> numbers;
  for (const QVariant& element : stored.toList()) {
    bool ok = false;
    const double value = element.toDouble(&ok);
    if (!ok) return std::nullopt;
    numbers.push_back(value);
  }
  return numbers;
}

}  // namespace vesk::launcher
