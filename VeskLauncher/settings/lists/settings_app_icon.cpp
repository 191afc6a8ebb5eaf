/*
 * Looks the icon up once, when the widget is made, and chooses between it and the placeholder at
 * each paint. A changed application therefore needs a new widget.
 */
#include "settings/lists/settings_app_icon.hpp"

#include <QPainter>

#include "platform/icon_theme.hpp"
#include "ui/kit_paint.hpp"
#include "ui/settings_tokens.hpp"

namespace vesk {

namespace {
constexpr int kSide = 18;
}

SettingsAppIcon::SettingsAppIcon(const std::optional<CatalogApplication>& application, const IconTheme& icons,
                                 SymbolIcons& symbols, AppIconPlaceholder placeholder, QWidget* parent)
    : QWidget(parent), symbols_(symbols), placeholder_(std::move(placeholder)) {
  setObjectName("settingsAppIcon");
  setFixedSize(kSide, kSide);
  // Without an application or an icon name icon_ stays null, which is what paintEvent() and
  // showsPlaceholder() test.
  if (application && !application->icon.empty()) icon_ = icons.icon({application->icon});
}

void SettingsAppIcon::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setRenderHint(QPainter::SmoothPixmapTransform);
  if (!icon_.isNull()) {
    icon_.paint(&painter, rect());
    return;
  }
  // The colour is a pointer to a token member, resolved at each paint against the widget's tokens.
  paintSymbolCentred(painter, symbols_, placeholder_.symbol, 13, rect(), tokensOf(this).*placeholder_.colour);
}

}  // namespace vesk
