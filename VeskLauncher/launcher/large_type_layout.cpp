/*
 * Finds the type size by trial: it measures the text at ever smaller sizes until it fits, then
 * builds the panel from the last measurement plus margins. The measuring function is passed in, so
 * the search itself touches no fonts. measureLargeType() is the measure the window uses, and it
 * takes its font from largeTypeFont(), as the panel's label does, so that text is measured and
 * drawn alike.
 */
#include "launcher/large_type_layout.hpp"

#include <algorithm>
#include <cmath>

#include <QApplication>
#include <QFontMetricsF>

namespace vesk {
namespace {

constexpr int kLargestSize = 120;
constexpr int kSizeStep = 8;
constexpr int kSmallestSize = 16;
constexpr double kHorizontalMargin = 80;  // both sides together
// LargeTypePanel insets its label by 40 and 30 on each side, half of these two margins, so they
// must change together.
constexpr double kVerticalMargin = 60;

}  // namespace

LargeTypeLayout largeTypeLayout(const QString& text, const QRect& visible, const QRect& full,
                                const TextMeasure& measure) {
  const double maxWidth = 0.85 * visible.width();
  // On a screen 1920 wide the panel may take 1632, which leaves 1552 for the text.
  const double widthLimit = maxWidth - kHorizontalMargin;
  int size = kLargestSize;
  QSizeF measured = measure(text, size, widthLimit);
  // Looks one step ahead, so the size ends at 16 at the lowest and is kept there even if the text
  // still does not fit. The width is tested too because a single long word can exceed the wrap
  // width.
  while (size - kSizeStep >= kSmallestSize &&
         (measured.height() > 0.7 * visible.height() || measured.width() > widthLimit)) {
    size -= kSizeStep;
    measured = measure(text, size, widthLimit);
  }
  // Rounds the text up so that it is not squeezed, and the limit down so that it is not exceeded:
  // a measured width of 700.3 gives 701 + 80 = 781.
  const int width = static_cast<int>(std::min(std::ceil(measured.width()) + kHorizontalMargin, std::floor(maxWidth)));
  const int height = static_cast<int>(std::ceil(measured.height()) + kVerticalMargin);
  // Centred on the whole screen, not the visible part.
  const int x = full.x() + (full.width() - width) / 2;
  const int y = full.y() + (full.height() - height) / 2;
  return LargeTypeLayout{size, QRect(x, y, width, height)};
}

QFont largeTypeFont(int fontSize) {
  QFont font = QApplication::font();
  font.setPixelSize(fontSize);
  font.setWeight(QFont::DemiBold);
  return font;
}

QSizeF measureLargeType(const QString& text, int fontSize, double widthLimit) {
  QFontMetricsF metrics(largeTypeFont(fontSize));
  // The height is far larger than a screen, so only the width shapes the wrapping.
  return metrics.boundingRect(QRectF(0, 0, widthLimit, 1e6), Qt::AlignHCenter | Qt::TextWordWrap, text).size();
}

}  // namespace vesk
