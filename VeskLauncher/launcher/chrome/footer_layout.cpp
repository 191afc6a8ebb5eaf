/*
 * Places the hints from the right edge leftwards, then gives the message what remains, so a narrow
 * footer shortens the message first. All parts share one height and are centred vertically.
 */
#include "launcher/chrome/footer_layout.hpp"

#include <algorithm>
#include <numeric>

namespace vesk {

namespace {

constexpr double kLeading = 20;
constexpr double kTrailing = 16;
constexpr double kSpacing = 14;
constexpr double kMinimumGap = 8;

}  // namespace

FooterLayout layoutFooter(const QSizeF& size, double messageWidth, double itemHeight,
                          const std::vector<double>& hintWidths) {
  FooterLayout layout;
  const double top = (size.height() - itemHeight) / 2;
  double x = size.width() - kTrailing;
  layout.hints.resize(hintWidths.size());
  // Counting down with the test before the decrement copes with an empty list and keeps each frame
  // at its hint's own index.
  for (std::size_t i = hintWidths.size(); i-- > 0;) {
    x -= hintWidths[i];
    layout.hints[i] = QRectF(x, top, hintWidths[i], itemHeight);
    x -= kSpacing;
  }
  // x is now the flexible gap's right edge, less the spacing before it.
  const double room = x - kMinimumGap - kSpacing - kLeading;
  // With a width of 700 and hints of 80 and 60, x ends at 516 and room is 474. The inner max keeps
  // the upper bound from falling below 0, as std::clamp requires.
  layout.message = QRectF(kLeading, top, std::clamp(messageWidth, 0.0, std::max(0.0, room)), itemHeight);
  return layout;
}

}  // namespace vesk
