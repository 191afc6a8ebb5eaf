#pragma once
// The icon of an installed application, found by bundle id (its desktop-file id) through
// the application catalog and drawn from the desktop's icon theme; nothing when the
// application is not installed or its icon cannot be drawn. Main thread only.
#include <optional>
#include <string>

#include "platform/launcher_icon.hpp"

namespace vesk {

class AppCatalog;
class IconTheme;

std::optional<LauncherIcon> applicationIcon(const std::string& bundleID, const AppCatalog& catalog,
                                            const IconTheme& iconTheme, double size);

}  // namespace vesk
