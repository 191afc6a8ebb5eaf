#pragma once
// The one blur of the theme miniatures: three box passes over a premultiplied ARGB image,
// close to a Gaussian blur of standard deviation `sigma` pixels. Edge pixels extend outward.
// Any thread, one image at a time.
#include <QImage>

namespace vesk {

// Converts to Format_ARGB32_Premultiplied first when needed. A sigma below 0.5 changes nothing.
void blurImage(QImage& image, double sigma);

}  // namespace vesk
