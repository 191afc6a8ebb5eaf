/*
 * Gives one fixed orange at the caller's opacity, from 0 to 1.
 */
#include "settings/review/review_orange.hpp"

namespace vesk {

QColor reviewOrange(double opacity) {
  QColor colour = QColor::fromRgb(255, 149, 0);
  colour.setAlphaF(static_cast<float>(opacity));
  return colour;
}

}  // namespace vesk
