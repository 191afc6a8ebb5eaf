/*
 * Looks the application up in the catalog, asks the icon theme for its icon and renders that to an
 * image carrying its own pixel ratio. An unknown application, an empty icon name, a null icon or
 * an empty image each end in nullopt.
 */
#include "onboarding/application_icon.hpp"

#include <cmath>

#include <QGuiApplication>

#include "platform/app_catalog.hpp"
#include "platform/icon_theme.hpp"

namespace vesk {

std::optional<LauncherIcon> applicationIcon(const std::string& bundleID, const AppCatalog& catalog,
                                            const IconTheme& iconTheme, double size) {
  const std::optional<CatalogApplication> application = catalog.application(bundleID);
  if (!application || application->icon.empty()) return std::nullopt;
  const QIcon icon = iconTheme.icon({application->icon});
  if (icon.isNull()) return std::nullopt;
  const double scale = qGuiApp ? qGuiApp->devicePixelRatio() : 1;
  // Rounded up so that a fractional scale does not lose a pixel: size 24 at scale 1.5 asks for 36.
  const int pixels = static_cast<int>(std::ceil(size * scale));
  QImage image = icon.pixmap(QSize(pixels, pixels)).toImage();
  if (image.isNull()) return std::nullopt;
  // Uses the width received, which may differ from the one asked for: 32 pixels for size 24 give a
  // ratio of 32/24, so the image still covers 24 logical units.
  image.setDevicePixelRatio(double(image.width()) / size);
  return LauncherIcon{image, false};
}

}  // namespace vesk
