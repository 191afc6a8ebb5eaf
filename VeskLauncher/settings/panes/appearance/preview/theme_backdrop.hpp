#pragma once
// The colourful picture behind every theme miniature: a violet-to-teal gradient with a
// blurred orange and a blurred pink circle, so glass and translucent themes have something
// to show through. The miniature's users clip it. Main thread only (QPainter on an image).
#include <QImage>
#include <QSize>

namespace vesk {

// The backdrop for an area of `size` points at `devicePixelRatio` pixels per point.
QImage themeBackdrop(QSize size, double devicePixelRatio);

}  // namespace vesk
