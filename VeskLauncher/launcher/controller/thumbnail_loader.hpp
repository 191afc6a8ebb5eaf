#pragma once
// Thumbnails for the detail pane: a picture the desktop already made (the freedesktop
// thumbnail cache, taken only when it names the file and its modification time), or, for an
// image file, the image itself read at the size asked for. Nothing here starts a thumbnailer
// or reads anything but image files. The work runs on a pool thread; answers come back on the
// main thread. Construct and call on the main thread.
#include <filesystem>
#include <functional>
#include <string>

#include <QImage>
#include <QSize>

#include "base/weak_self.hpp"

namespace vesk {

// The cache's picture for `path` when one is valid (largest first), else a null image.
// Any thread.
QImage cachedThumbnail(const std::string& path, const std::filesystem::path& cacheRoot);
// The image at `path` scaled to fit `size` pixels, read within Qt's allocation limit; a null
// image for anything that is not a readable image. Any thread.
QImage scaledImage(const std::string& path, QSize size);
// The file URI the cache names a file by (percent-encoded), and its cache file name.
std::string thumbnailURI(const std::string& path);
std::string thumbnailFileName(const std::string& uri);

class ThumbnailLoader {
 public:
  explicit ThumbnailLoader(std::filesystem::path cacheRoot);
  ThumbnailLoader(const ThumbnailLoader&) = delete;
  ThumbnailLoader& operator=(const ThumbnailLoader&) = delete;

  // `done` runs on the main thread with the picture, unless none was found or the loader is
  // gone by then.
  void request(const std::string& path, QSize pixels, std::function<void(QImage)> done);

 private:
  std::filesystem::path cacheRoot_;
  WeakSelf<ThumbnailLoader> self_{this};  // pictures read after the loader is gone are dropped
};

}  // namespace vesk
