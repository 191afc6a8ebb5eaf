#pragma once
// Shadows of the miniature: the alpha of a painted layer in one colour, blurred, on an image
// `margin` pixels larger on every side so the blur has room. Any thread, one image at a time.
#include <QColor>
#include <QImage>

namespace vesk {

QImage dropShadow(const QImage& layer, const QColor& colour, double sigma, int margin);

}  // namespace vesk
