#pragma once
// Turns a copied image into the PNG file of a clipboard history entry on a worker thread of
// its own: decodes it (a large one straight to a smaller size), encodes it and writes the
// file, one image after the other. Owned by the clipboard monitor; main thread only. Results
// reach `done` on the main thread; none arrives once the writer is gone (it waits for the
// image under way).
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <variant>

#include <QImage>
#include <QObject>
#include <QSize>
#include <QThreadPool>

#include "platform/clipboard.hpp"

namespace vesk {

// The most pixels a kept picture has: 4096 × 4096, 64 MB once decoded, well within what Qt
// agrees to decode (128 MB). A larger copy is kept scaled down to it.
inline constexpr std::int64_t kMaxKeptImagePixels = 4096LL * 4096;

// The size a picture of `full` size is kept at: the same, or as near as whole pixels allow
// to the largest size of the same shape within kMaxKeptImagePixels, never under 1 × 1.
QSize keptImageSize(QSize full);

// An image written: the size of the picture in the file.
struct WrittenImage {
  QSize size;
};

// Why an image was not kept, as a sentence for the user.
struct ImageNotKept {
  std::string message;
};

// The picture a copy stands for, at its kept size, or why there is none: not an image, or
// one too large to decode even at that size.
std::variant<QImage, ImageNotKept> decodeCopiedImage(const CopiedImage& copied);

using ImageWriteOutcome = std::variant<WrittenImage, ImageNotKept>;

class ClipboardImageWriter {
 public:
  ClipboardImageWriter();
  // Waits for the image under way; what it delivers is dropped.
  ~ClipboardImageWriter();
  ClipboardImageWriter(const ClipboardImageWriter&) = delete;
  ClipboardImageWriter& operator=(const ClipboardImageWriter&) = delete;

  // Writes the picture of `copied` to `file` (whole or not at all, readable by this user
  // only) and says how it went.
  void write(CopiedImage copied, std::filesystem::path file, std::function<void(ImageWriteOutcome)> done);

 private:
  QThreadPool worker_;  // one thread: images are written one after the other
  QObject mainThread_;  // outcomes are delivered through it, and dropped once it is gone
};

}  // namespace vesk
