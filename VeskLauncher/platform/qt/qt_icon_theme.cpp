/*
 * Tries the names in order and returns the first that yields an icon, or a null icon when none
 * does.
 */
#include "platform/qt/qt_icon_theme.hpp"

#include <QFileInfo>

namespace vesk {

QIcon QtIconTheme::icon(const std::vector<std::string>& names) const {
  for (const auto& name : names) {
    const QString text = QString::fromStdString(name);
    if (text.isEmpty()) continue;
    if (text.startsWith(u'/')) {
      if (QFileInfo(text).isFile()) {
        QIcon icon(text);
        // A QIcon can be non-null though its file holds no readable image, so its sizes or a trial
        // rendering decide.
        if (!icon.availableSizes().isEmpty() || !icon.pixmap(64).isNull()) return icon;
      }
      continue;
    }
    if (QIcon::hasThemeIcon(text)) return QIcon::fromTheme(text);
  }
  return {};
}

}  // namespace vesk
