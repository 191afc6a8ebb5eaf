/*
 * Pads the layer by `margin`, recolours it through its own alpha and blurs the result.
 */
#include "settings/panes/appearance/preview/drop_shadow.hpp"

#include <QPainter>

#include "settings/panes/appearance/preview/blur.hpp"

namespace vesk {

QImage dropShadow(const QImage& layer, const QColor& colour, double sigma, int margin) {
  QImage shadow(layer.width() + 2 * margin, layer.height() + 2 * margin, QImage::Format_ARGB32_Premultiplied);
  shadow.fill(Qt::transparent);
  {
    // This painter must end with the block, before blurImage writes to the pixels directly.
    QPainter painter(&shadow);
    painter.drawImage(QPoint(margin, margin), layer);
    // SourceIn keeps the fill only where the layer has alpha, in proportion to it.
    painter.setCompositionMode(QPainter::CompositionMode_SourceIn);
    painter.fillRect(shadow.rect(), colour);
  }
  blurImage(shadow, sigma);
  return shadow;
}

}  // namespace vesk
