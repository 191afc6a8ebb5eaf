// The launcher's icon provider of the running application, over GIO's file types and Qt's
// icon theme: the windows know only the platform interfaces, and this is where the forms
// behind them are chosen. Main thread only.
#include "launcher/icons/icon_provider.hpp"
#include "platform/gio/gio_file_types.hpp"
#include "platform/qt/qt_icon_theme.hpp"

namespace vesk {

IconProvider& IconProvider::shared() {
  static GioFileTypes fileTypes;
  static QtIconTheme iconTheme;
  static IconProvider provider(fileTypes, iconTheme);
  return provider;
}

}  // namespace vesk
