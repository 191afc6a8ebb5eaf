#pragma once
// Where the desktop portal (xdg-desktop-portal) answers on the session bus: its name and the
// object that carries every portal interface.
#include <QString>

namespace vesk {

inline const QString kPortalService = QStringLiteral("org.freedesktop.portal.Desktop");
inline const QString kPortalPath = QStringLiteral("/org/freedesktop/portal/desktop");

}  // namespace vesk
