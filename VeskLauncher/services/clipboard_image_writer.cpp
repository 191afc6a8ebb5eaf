#include "services/clipboard_image_writer.hpp"

#include <algorithm>
#include <cmath>
#include <memory>

#include <QBuffer>
#include <QImageReader>
#include <QMetaObject>
#include <QSaveFile>

namespace vesk {

namespace {

std::string sizeText(QSize size) { return std::to_string(size.width()) + " \u00D7 " + std::to_string(size.height()); }

ImageWriteOutcome writePNG(const QImage& image, const std::filesystem::path& file) {
  // Written whole or not at all, readable by this user only.
  QSaveFile out(QString::fromStdString(file.string()));
  if (out.open(QIODevice::WriteOnly)) {
    out.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    if (image.save(&out, "PNG") && out.commit()) return WrittenImage{image.size()};
  }
  return ImageNotKept{"The copied image could not be saved in the clipboard history (" +
                      out.errorString().toStdString() + ")."};
}

}  // namespace

QSize keptImageSize(QSize full) {
  const std::int64_t width = full.width(), height = full.height();
  if (width <= 0 || height <= 0 || width * height <= kMaxKeptImagePixels) return full;
  const double scale = std::sqrt(static_cast<double>(kMaxKeptImagePixels) / static_cast<double>(width * height));
  auto keptWidth = std::max<std::int64_t>(1, static_cast<std::int64_t>(std::floor(width * scale)));
  auto keptHeight = std::max<std::int64_t>(1, static_cast<std::int64_t>(std::floor(height * scale)));
  // A shape so narrow that its short side cannot shrink with the long one: one pixel across.
  if (keptWidth == 1) keptHeight = std::min(keptHeight, kMaxKeptImagePixels);
  if (keptHeight == 1) keptWidth = std::min(keptWidth, kMaxKeptImagePixels);
  return {static_cast<int>(keptWidth), static_cast<int>(keptHeight)};
}

std::variant<QImage, ImageNotKept> decodeCopiedImage(const CopiedImage& copied) {
  QImage image = copied.picture;
  QSize full = image.size();
  if (image.isNull()) {
    QBuffer buffer;
    buffer.setData(copied.encoded.data);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);  // the format is told by the bytes, whatever the type offered
    full = reader.size();
    // Readers that can (PNG, JPEG) decode straight to the smaller size, never holding the whole.
    if (full.isValid() && keptImageSize(full) != full) reader.setScaledSize(keptImageSize(full));
    image = reader.read();
  }
  if (image.isNull()) {
    if (full.isValid() && keptImageSize(full) != full)
      return ImageNotKept{"The copied image (" + sizeText(full) + ") is too large for the clipboard history."};
    return ImageNotKept{"The copied image could not be read, so it is not in the clipboard history."};
  }
  // A picture held in this process, or one from a reader that takes no smaller size.
  const QSize kept = keptImageSize(image.size());
  if (kept != image.size()) image = image.scaled(kept, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
  return image;
}

ClipboardImageWriter::ClipboardImageWriter() { worker_.setMaxThreadCount(1); }

ClipboardImageWriter::~ClipboardImageWriter() { worker_.waitForDone(); }

void ClipboardImageWriter::write(CopiedImage copied, std::filesystem::path file,
                                 std::function<void(ImageWriteOutcome)> done) {
  worker_.start([this, copied = std::move(copied), file = std::move(file), done = std::move(done)] {
    auto decoded = decodeCopiedImage(copied);
    auto outcome = std::make_shared<ImageWriteOutcome>(
        std::holds_alternative<QImage>(decoded) ? writePNG(std::get<QImage>(decoded), file)
                                                : ImageWriteOutcome(std::get<ImageNotKept>(std::move(decoded))));
    QMetaObject::invokeMethod(
        &mainThread_, [outcome, done] { done(std::move(*outcome)); }, Qt::QueuedConnection);
  });
}

}  // namespace vesk
