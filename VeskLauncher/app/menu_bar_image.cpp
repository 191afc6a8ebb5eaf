#include "app/menu_bar_image.hpp"

#include <QPainter>

#include <cmath>

namespace vesk {

namespace {

// The part of the glyph's design space that the image shows.
const QRectF menuBarGlyphBounds(20, 25, 56, 50);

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
    painter.setPen(Qt::NoPen);
    painter.setBrush(color);
    painter.drawEllipse(QRectF(25, 34, 32, 32));
    painter.drawRoundedRect(QRectF(63, 30, 8, 40), 4, 4);
  }
  image.setText(QStringLiteral("Description"), QStringLiteral("Vesk Launcher"));
  return image;
}

QColor menuBarGlyphColor(const QPalette& palette) {
  return palette.color(QPalette::Window).lightness() < 128 ? QColor(Qt::white) : QColor(Qt::black);
}

}  // namespace vesk
