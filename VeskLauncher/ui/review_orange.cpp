/*
 * Makes the tint by setting the alpha on a local copy of the colour.
 */
#include "ui/review_orange.hpp"

#include "ui/settings_tokens.hpp"

namespace vesk {

QColor reviewOrange(double opacity) {
  QColor colour = SettingsTokens::warning();
  colour.setAlphaF(static_cast<float>(opacity));
  return colour;
}

}  // namespace vesk
