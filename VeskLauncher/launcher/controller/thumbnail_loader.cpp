/*
 * Looks for a picture in two steps on a pool thread: the cache is tried first, and the file itself
 * is decoded only when that gives a null image. A request copies what its job needs before leaving
 * the caller's thread. The answer returns through the application object's event loop, so that
 * loop must be running; when both steps fail, nothing is posted.
 */
#include "launcher/controller/thumbnail_loader.hpp"

#include <sys/stat.h>

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QFile>
#include <QImageReader>
#include <QMetaObject>
#include <QThreadPool>
#include <QUrl>

#include "launcher/controller/png_text.hpp"

namespace vesk {

namespace {

// An x-large thumbnail is 1024 x 1024; anything much bigger is not one.
constexpr qint64 kLargestCacheFile = 16 * 1024 * 1024;

}  // namespace

std::string thumbnailURI(const std::string& path) {
  return QUrl::fromLocalFile(QString::fromStdString(path)).toEncoded().toStdString();
}

std::string thumbnailFileName(const std::string& uri) {
  return QCryptographicHash::hash(QByteArray::fromStdString(uri), QCryptographicHash::Md5).toHex().toStdString() +
         ".png";
}

QImage cachedThumbnail(const std::string& path, const std::filesystem::path& cacheRoot) {
  struct stat info {};
  if (::stat(path.c_str(), &info) != 0) return {};
  const std::string uri = thumbnailURI(path);
  const std::string name = thumbnailFileName(uri);
  const std::string mtime = std::to_string(static_cast<long long>(info.st_mtime));
  for (const char* size : {"x-large", "large", "normal"}) {
    QFile file(QString::fromStdString((cacheRoot / size / name).string()));
    if (file.size() > kLargestCacheFile || !file.open(QIODevice::ReadOnly)) continue;
    const QByteArray png = file.readAll();
    // A picture of another file, or of an older version of this one, is not used.
    const auto text = pngTextEntries(png);
    const auto named = text.find("Thumb::URI");
    const auto time = text.find("Thumb::MTime");
    // Both entries must be present and match as text, so the time counts in whole seconds: a file
    // changed at 1000.9 matches "1000".
    if (named == text.end() || named->second != uri || time == text.end() || time->second != mtime) continue;
    QImage image = QImage::fromData(png, "PNG");
    if (!image.isNull()) return image;
  }
  return {};
}

QImage scaledImage(const std::string& path, QSize size) {
  QImageReader reader(QString::fromStdString(path));
  reader.setAutoTransform(true);
  if (!reader.canRead()) return {};
  const QSize full = reader.size();
  // Only ever shrinks: for a 512 x 512 limit, 4000 x 3000 is decoded at 512 x 384, while 300 x 200
  // keeps its size.
  if (full.isValid() && (full.width() > size.width() || full.height() > size.height()))
    reader.setScaledSize(full.scaled(size, Qt::KeepAspectRatio));
  return reader.read();
}

ThumbnailLoader::ThumbnailLoader(std::filesystem::path cacheRoot) : cacheRoot_(std::move(cacheRoot)) {}

void ThumbnailLoader::request(const std::string& path, QSize pixels, std::function<void(QImage)> done) {
  // The job captures this guarded callback and a copy of the root, never the loader itself, which
  // may be gone before the job ends.
  auto found = self_.guard([done = std::move(done)](ThumbnailLoader&, const QImage& image) { done(image); });
  QThreadPool::globalInstance()->start([path, pixels, root = cacheRoot_, found] {
    QImage image = cachedThumbnail(path, root);
    if (image.isNull()) image = scaledImage(path, pixels);
    if (image.isNull()) return;
    // A cached picture comes at its stored size, which may exceed the request.
    if (image.width() > pixels.width() || image.height() > pixels.height())
      image = image.scaled(pixels, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    QMetaObject::invokeMethod(
        QCoreApplication::instance(), [found, image] { found(image); }, Qt::QueuedConnection);
  });
}

}  // namespace vesk
