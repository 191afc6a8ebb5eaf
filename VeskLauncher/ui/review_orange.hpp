#pragma once
// The orange that marks what AI agents made and the user has not approved yet: the review
// badge, the approval banner and its button. Any thread.
#include <QColor>

namespace vesk {

// SettingsTokens::warning() (sRGB 255, 149, 0) at `opacity` (0 to 1).
QColor reviewOrange(double opacity = 1.0);

}  // namespace vesk
