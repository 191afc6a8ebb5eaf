#include "app/menu_bar_image.hpp"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

#include <cmath>

namespace vesk {

namespace {

// The part of the glyph's design space that the image shows.
const QRectF menuBarGlyphBounds(20, 25, 56, 50);
// The outline's width in design units: a pixel at 15 pixels high, two at 30. The glyph
// keeps 5 units of room to every edge, so the outline stays inside the image.
constexpr qreal kOutlineWidth = 10.0 / 3;

}  // namespace

QImage menuBarImage(qreal height, const QColor& color) {
  const qreal k = height / menuBarGlyphBounds.height();
  // 56 × 0.3 is 16.8 on paper but a hair more in floating point: round away that noise
  // before rounding up.
  int width = static_cast<int>(std::ceil(std::round(menuBarGlyphBounds.width() * k * 1e6) / 1e6));
  QImage image(width, static_cast<int>(std::ceil(height)), QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  {
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.scale(k, k);
    painter.translate(-menuBarGlyphBounds.topLeft());
    QPainterPath glyph;
    glyph.addEllipse(QRectF(25, 34, 32, 32));
    glyph.addRoundedRect(QRectF(63, 30, 8, 40), 4, 4);
    // The stroke is centred on the glyph's edge; the fill then covers its inner half.
    const QColor outline = color.lightness() < 128 ? QColor(Qt::white) : QColor(Qt::black);
    painter.strokePath(glyph, QPen(outline, 2 * kOutlineWidth));
    painter.fillPath(glyph, color);
  }
  image.setText(QStringLiteral("Description"), QStringLiteral("Vesk Launcher"));
  return image;
}

QColor menuBarGlyphColor(const QPalette& palette) {
  return palette.color(QPalette::Window).lightness() < 128 ? QColor(Qt::white) : QColor(Qt::black);
}

QIcon trayIcon(const QPalette& palette) {
  const QColor glyph = menuBarGlyphColor(palette);
  QIcon icon;
  for (qreal height : {15.0, 22.0, 30.0}) icon.addPixmap(QPixmap::fromImage(menuBarImage(height, glyph)));
  return icon;
}

}  // namespace vesk
