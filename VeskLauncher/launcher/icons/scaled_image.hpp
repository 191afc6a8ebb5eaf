#pragma once
// Reads an image file no larger than the size it will be shown at, so that a camera's picture
// never sits in memory at full size. Any thread.
#include <string>

#include <QImage>
#include <QSize>

namespace vesk {

// The image at `path` scaled to fit `size` pixels, read within Qt's allocation limit; a null
// image for anything that is not a readable image.
QImage scaledImage(const std::string& path, QSize size);

}  // namespace vesk
