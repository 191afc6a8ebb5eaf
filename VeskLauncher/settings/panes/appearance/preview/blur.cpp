/*
 * Smooths an image in place by averaging its colour channels along rows and then columns, three
 * times over. blurImage picks the box radius from sigma and hands the rows and columns to boxPass
 * one at a time. boxPass copies its pixels into the shared scratch line first, so the averages
 * never read a pixel that was already overwritten.
 */
#include "settings/panes/appearance/preview/blur.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace vesk {

namespace {

// One running-sum box pass over `count` pixels spaced `stride` apart.
void boxPass(std::uint32_t* pixels, int count, int stride, int radius, std::vector<std::uint32_t>& line) {
  line.resize(count);
  for (int i = 0; i < count; ++i) line[i] = pixels[static_cast<std::ptrdiff_t>(i) * stride];
  auto at = [&](int i) { return line[std::clamp(i, 0, count - 1)]; };
  const std::uint32_t width = static_cast<std::uint32_t>(2 * radius + 1);
  std::uint32_t sum[4] = {0, 0, 0, 0};
  // Positions past the ends read the edge pixel, so the window starts full: with radius 2 it holds
  // pixel 0 three times, then pixels 1 and 2.
  for (int i = -radius; i <= radius; ++i) {
    const std::uint32_t p = at(i);
    for (int c = 0; c < 4; ++c) sum[c] += (p >> (8 * c)) & 0xFF;
  }
  for (int i = 0; i < count; ++i) {
    std::uint32_t out = 0;
    // Adding half the width rounds to nearest: a sum of 13 over width 5 gives 15 / 5 = 3.
    for (int c = 0; c < 4; ++c) out |= ((sum[c] + width / 2) / width) << (8 * c);
    pixels[static_cast<std::ptrdiff_t>(i) * stride] = out;
    const std::uint32_t gone = at(i - radius);
    const std::uint32_t come = at(i + radius + 1);
    // A negative difference wraps round, but adding it wraps back, so the unsigned sum stays
    // exact.
    for (int c = 0; c < 4; ++c) sum[c] += ((come >> (8 * c)) & 0xFF) - ((gone >> (8 * c)) & 0xFF);
  }
}

}  // namespace

void blurImage(QImage& image, double sigma) {
  // Written as a negation so that NaN also returns here.
  if (!(sigma >= 0.5) || image.isNull()) return;
  if (image.format() != QImage::Format_ARGB32_Premultiplied) image.convertTo(QImage::Format_ARGB32_Premultiplied);
  // Three boxes of width w give a variance of (w² − 1) / 4.
  const int radius = std::max(1, static_cast<int>(std::lround((std::sqrt(4 * sigma * sigma + 1) - 1) / 2)));
  const int width = image.width();
  const int height = image.height();
  const int stride = static_cast<int>(image.bytesPerLine() / 4);
  auto* bits = reinterpret_cast<std::uint32_t*>(image.bits());
  std::vector<std::uint32_t> line;
  for (int pass = 0; pass < 3; ++pass) {
    for (int y = 0; y < height; ++y) boxPass(bits + static_cast<std::ptrdiff_t>(y) * stride, width, 1, radius, line);
    for (int x = 0; x < width; ++x) boxPass(bits + x, height, stride, radius, line);
  }
}

}  // namespace vesk
