/*
 * Draws a picture into a frame, recolouring template masks on the way. paint() works out the
 * largest centred rectangle with the picture's proportions and leaves the drawing to
 * paintStretched().
 */
#include "platform/launcher_icon.hpp"

#include <QPainter>

namespace vesk {

QSizeF LauncherIcon::size() const {
  if (image.isNull()) return {};
  // An image of 64 by 64 pixels with a ratio of 2 measures 32 by 32.
  return QSizeF(image.size()) / image.devicePixelRatio();
}

QImage tinted(const QImage& mask, const QColor& colour) {
  QImage result = mask.convertToFormat(QImage::Format_ARGB32_Premultiplied);
  QPainter painter(&result);
  // SourceIn keeps the mask's alpha and takes the fill's colour.
  painter.setCompositionMode(QPainter::CompositionMode_SourceIn);
  painter.fillRect(result.rect(), colour);
  return result;
}

void LauncherIcon::paint(QPainter& painter, const QRectF& frame, const QColor& tint) const {
  if (image.isNull() || frame.isEmpty()) return;
  QSizeF fitted = size().scaled(frame.size(), Qt::KeepAspectRatio);
  QRectF target(QPointF(), fitted);
  target.moveCenter(frame.center());
  paintStretched(painter, target, tint);
}

void LauncherIcon::paintStretched(QPainter& painter, const QRectF& frame, const QColor& tint) const {
  if (image.isNull() || frame.isEmpty()) return;
  painter.save();
  painter.setRenderHint(QPainter::SmoothPixmapTransform);
  painter.drawImage(frame, isTemplate ? tinted(image, tint) : image);
  painter.restore();
}

}  // namespace vesk
