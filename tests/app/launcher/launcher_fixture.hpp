#pragma once
// What the launcher view tests share: an icon provider over an empty icon theme and unknown
// file types (so every symbol comes from the launcher's own drawings), themes to draw with,
// and a widget rendered into an image.
#include <QImage>
#include <QWidget>

#include "content/theme_built_ins.hpp"
#include "launcher/icons/icon_provider.hpp"
#include "platform/testing/fake_file_types.hpp"
#include "platform/testing/fake_icon_theme.hpp"
#include "ui/theme/launcher_style.hpp"

namespace vesk::testing {

struct IconFixture {
  FakeFileTypes fileTypes;
  FakeIconTheme iconTheme;
  IconProvider icons{fileTypes, iconTheme};
};

inline LauncherStyle styleOf(const Theme& theme, bool systemIsDark = false) {
  return LauncherStyle(theme, systemIsDark);
}

inline Theme themeWith(double rowHeight, double iconSize) {
  Theme theme = BuiltInThemes::graphite();
  theme.rowHeight = rowHeight;
  theme.iconSize = iconSize;
  return theme;
}

// The widget as it paints itself, on a transparent image.
inline QImage rendered(QWidget& widget) {
  QImage image(widget.size(), QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  widget.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
  return image;
}

// Whether any pixel inside `area` is painted (not fully transparent).
inline bool paintedIn(const QImage& image, const QRect& area) {
  const QRect inside = area.intersected(image.rect());
  for (int y = inside.top(); y <= inside.bottom(); ++y)
    for (int x = inside.left(); x <= inside.right(); ++x)
      if (qAlpha(image.pixel(x, y)) > 0) return true;
  return false;
}

}  // namespace vesk::testing
