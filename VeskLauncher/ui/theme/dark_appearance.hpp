#pragma once
// Whether the desktop shows the dark appearance, for LauncherStyle. Main thread only.
#include <QColor>

#include "platform/color_scheme.hpp"

namespace vesk {

// The desktop's stated preference decides; without one, a window colour darker than
// middle grey means dark.
bool isDarkAppearance(ColorSchemePreference preference, const QColor& windowColour);
// The same for the running application's palette; false before the application exists.
bool isDarkAppearance(const ColorScheme& scheme);

}  // namespace vesk
