/*
 * Hands the target to the desktop's handler for its scheme.
 */
#include "platform/qt/qt_desktop_opener.hpp"

#include <QDesktopServices>

namespace vesk {

void QtDesktopOpener::open(const QUrl& target) { QDesktopServices::openUrl(target); }

}  // namespace vesk
