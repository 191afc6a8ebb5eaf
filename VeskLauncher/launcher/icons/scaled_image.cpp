/*
 * Decodes an image at reduced size when it exceeds the given box.
 */
#include "launcher/icons/scaled_image.hpp"

#include <QImageReader>

namespace vesk {

QImage scaledImage(const std::string& path, QSize size) {
  QImageReader reader(QString::fromStdString(path));
  reader.setAutoTransform(true);
  if (!reader.canRead()) return {};
  const QSize full = reader.size();
  // Only shrinks: 4000x3000 in a 256x256 box becomes 256x192.
  if (full.isValid() && (full.width() > size.width() || full.height() > size.height()))
    reader.setScaledSize(full.scaled(size, Qt::KeepAspectRatio));
  return reader.read();
}

}  // namespace vesk
