/*
 * Paints the backdrop in raw device pixels and only at the end tags the image with its ratio, so
 * that Qt shows it at the requested size in points. The gradient goes down first, then each circle
 * is drawn on a transparent layer of its own, blurred there and laid over the picture.
 */
#include "settings/panes/appearance/preview/theme_backdrop.hpp"

#include <cmath>

#include <QLinearGradient>
#include <QPainter>

#include "settings/panes/appearance/preview/blur.hpp"

namespace vesk {

namespace {

// A filled circle blurred by `radius` points, drawn over `painter`'s image.
void blurredCircle(QPainter& painter, QSize pixels, double ratio, const QRectF& bounds, const QColor& colour,
                   double radius) {
  QImage layer(pixels, QImage::Format_ARGB32_Premultiplied);
  layer.fill(Qt::transparent);
  {
    QPainter circle(&layer);
    circle.setRenderHint(QPainter::Antialiasing);
    circle.scale(ratio, ratio);
    circle.setPen(Qt::NoPen);
    circle.setBrush(colour);
    circle.drawEllipse(bounds);
  }
  // Blurring the separate layer softens the circle without smearing what is already painted. The
  // radius is scaled to pixels and halved: 6 points at ratio 2 pass 6.
  blurImage(layer, radius * ratio / 2);
  painter.drawImage(QPointF(0, 0), layer);
}

}  // namespace

QImage themeBackdrop(QSize size, double devicePixelRatio) {
  // A zero, negative or NaN ratio falls back to 1.
  const double ratio = devicePixelRatio > 0 ? devicePixelRatio : 1;
  // Rounded up so a fractional ratio leaves no uncovered edge: 33 points at 1.25 are 41.25, so 42
  // pixels. An empty size still gives one pixel, never a null image.
  const QSize pixels(std::max(1, static_cast<int>(std::ceil(size.width() * ratio))),
                     std::max(1, static_cast<int>(std::ceil(size.height() * ratio))));
  QImage image(pixels, QImage::Format_ARGB32_Premultiplied);
  const double w = size.width();
  const double h = size.height();
  QPainter painter(&image);
  QLinearGradient gradient(QPointF(0, 0), QPointF(pixels.width(), pixels.height()));
  gradient.setColorAt(0, QColor::fromRgbF(0.43f, 0.36f, 0.99f));
  gradient.setColorAt(1, QColor::fromRgbF(0.12f, 0.71f, 0.85f));
  // The opaque gradient covers every pixel, which is why the image needs no fill beforehand.
  painter.fillRect(QRect(QPoint(), pixels), gradient);
  // Both diameters derive from the height, so the circles stay round at any width. At 200 by 100
  // points this one is 64 wide, starts at (16, 43) and runs off the bottom edge at 107.
  blurredCircle(painter, pixels, ratio, QRectF(0.08 * w, 0.43 * h, 0.64 * h, 0.64 * h),
                QColor::fromRgbF(1.0f, 0.58f, 0.0f, 0.8f), 6);
  blurredCircle(painter, pixels, ratio, QRectF(w - 0.5 * h - 0.08 * w, 0.03 * h, 0.5 * h, 0.5 * h),
                QColor::fromRgbF(1.0f, 0.18f, 0.33f, 0.7f), 4);
  painter.end();
  // Set earlier, the ratio would make the painter scale coordinates that are already in pixels.
  image.setDevicePixelRatio(ratio);
  return image;
}

}  // namespace vesk
