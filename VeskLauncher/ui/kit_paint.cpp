/*
 * Paints with the caller's painter and colour, mostly in logical coordinates. paintSign() is the
 * exception: it works out whole device pixels and maps them back, so its edges do not fall between
 * pixels.
 */
#include "ui/kit_paint.hpp"

#include <algorithm>
#include <cmath>

#include <QPainter>
#include <QPainterPath>

#include "platform/symbol_icons.hpp"
#include "ui/system_fonts.hpp"

namespace vesk {

void fillRounded(QPainter& painter, const QRectF& shape, double radius, const QColor& colour) {
  QPainterPath path;
  path.addRoundedRect(shape, radius, radius);
  painter.fillPath(path, colour);
}

void strokeInside(QPainter& painter, const QRectF& shape, double radius, const QColor& colour, double width) {
  if (colour.alpha() == 0) return;
  const double half = width / 2;
  painter.save();
  painter.setPen(QPen(colour, width));
  painter.setBrush(Qt::NoBrush);
  // The stroke's middle line lies half a width inside the shape, so its radius shrinks as much:
  // radius 6 and width 2 give 5, and the outer edge keeps 6.
  const double inner = std::max(0.0, radius - half);
  painter.drawRoundedRect(shape.adjusted(half, half, -half, -half), inner, inner);
  painter.restore();
}

void paintSymbolCentred(QPainter& painter, SymbolIcons& symbols, const std::string& name, double glyphSize,
                        const QRectF& area, const QColor& colour) {
  const QRectF glyph(area.center() - QPointF(glyphSize / 2, glyphSize / 2), QSizeF(glyphSize, glyphSize));
  symbols.symbol(name, glyphSize).paint(painter, glyph, colour);
}

void paintSign(QPainter& painter, Sign sign, double length, const QRectF& area, const QColor& colour) {
  constexpr int kBar = 2;  // device pixels
  const QTransform toDevice = painter.deviceTransform();
  const QTransform toLogical = toDevice.inverted();
  const QPointF centre = toDevice.map(area.center());
  // m11 is the horizontal scale, used for both directions, so the painter must be scaled evenly
  // and not rotated.
  int span = static_cast<int>(std::lround(length * toDevice.m11()));
  // Length 9 at scale 1 leaves 9 - 2 = 7 pixels, which cannot be halved; a span of 10 leaves 4 on
  // each side of the bar.
  if ((span - kBar) % 2 != 0) ++span;  // the bars cross in their middles
  const int left = static_cast<int>(std::lround(centre.x() - span / 2.0));
  const int top = static_cast<int>(std::lround(centre.y() - span / 2.0));
  const int barTop = top + (span - kBar) / 2;
  const int barLeft = left + (span - kBar) / 2;
  const auto fill = [&](int x, int y, int width, int height) {
    painter.fillRect(toLogical.mapRect(QRectF(x, y, width, height)), colour);
  };
  fill(left, barTop, span, kBar);
  if (sign == Sign::plus) {
    // The upright bar in two halves, so that a translucent sign is not darker where they cross.
    fill(barLeft, top, kBar, barTop - top);
    fill(barLeft, barTop + kBar, kBar, top + span - barTop - kBar);
  }
}

// Alpha is mixed like the other components: 0.2 to 0.6 at 0.25 gives 0.3. The amount is not
// clamped, so callers keep it from 0 to 1.
QColor mixedColour(const QColor& from, const QColor& to, double amount) {
  auto mix = [amount](float a, float b) { return a + (b - a) * static_cast<float>(amount); };
  return QColor::fromRgbF(mix(from.redF(), to.redF()), mix(from.greenF(), to.greenF()), mix(from.blueF(), to.blueF()),
                          mix(from.alphaF(), to.alphaF()));
}

QFont kitFont(double size, QFont::Weight weight) { return systemFont(size, weight); }

QFont kitMonospacedFont(double size, QFont::Weight weight) { return monospacedFont(size, weight); }

}  // namespace vesk
