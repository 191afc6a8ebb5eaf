/*
 * Measures and draws a keycap in two separate calls: the caller asks keycapSize for the size,
 * places a frame of it, then hands that frame to paintKeycap. Both use keycapFont, so the text
 * fits without eliding.
 */
#include "launcher/chrome/keycap.hpp"

#include <algorithm>
#include <cmath>

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>

#include "launcher/paint/text_line.hpp"

namespace vesk {

namespace {

QFont keycapFont() { return systemFont(11, QFont::Medium); }

}  // namespace

QSizeF keycapSize(const QString& text) {
  const QFontMetricsF metrics(keycapFont());
  // A text 30.2 wide gives 31 + 10 = 41; one 7 wide would give 17 and is raised to 18, so short
  // keys get caps of equal width.
  return QSizeF(std::max(18.0, std::ceil(metrics.horizontalAdvance(text)) + 10),
                std::max(18.0, std::ceil(metrics.height())));
}

void paintKeycap(QPainter& painter, const QRectF& frame, const QString& text, const LauncherStyle& style) {
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  QPainterPath plate;
  plate.addRoundedRect(frame, 5, 5);
  painter.fillPath(plate, withOpacity(style.palette.title, style.isDark ? 0.10 : 0.07));
  painter.restore();
  drawTextLine(painter, text, keycapFont(), toQColor(style.palette.subtitle), frame, Qt::ElideNone, Qt::AlignHCenter);
}

}  // namespace vesk
