/*
 * Resolves a theme for one appearance and converts its colours and font to Qt's types. Both colour
 * conversions hold components within 0 to 1.
 */
#include "ui/theme/launcher_style.hpp"

#include <algorithm>

#include <QFontDatabase>

namespace vesk {

// Members are initialised in declaration order, so theme already holds the moved value when
// palette and isDark are derived from it; theme_ must not be read after the move.
LauncherStyle::LauncherStyle(Theme theme_, bool systemIsDark)
    : theme(std::move(theme_)), palette(theme.palette(systemIsDark)), isDark(theme.isDark(systemIsDark)) {}

QFont LauncherStyle::font(double size, QFont::Weight weight) const {
  if (theme.fontName && !theme.fontName->empty()) {
    const QString family = QString::fromStdString(*theme.fontName);
    // QFont would quietly substitute another family for an unknown name, so the database is asked
    // first.
    if (QFontDatabase::hasFamily(family)) {
      QFont named(family);
      setFontSize(named, size);
      named.setWeight(weight == QFont::Normal ? QFont::Normal : QFont::Bold);
      return named;
    }
  }
  return systemFont(size, weight);
}

QColor LauncherStyle::success() {
  static const QColor colour = QColor::fromRgb(52, 199, 89);
  return colour;
}

QColor toQColor(const ThemeColor& color) {
  // 1.2 becomes 1 and -0.1 becomes 0; NaN fails the comparison and also becomes 0.
  auto component = [](double value) { return static_cast<float>(value >= 0 ? std::min(value, 1.0) : 0.0); };
  return QColor::fromRgbF(component(color.red), component(color.green), component(color.blue), component(color.alpha));
}

QColor withOpacity(const ThemeColor& color, double opacity) {
  ThemeColor changed = color;
  // Replaces the slot's own alpha instead of scaling it: 0.5 with opacity 0.2 gives 0.2.
  changed.alpha = opacity;
  return toQColor(changed);
}

ThemeColor themeColor(const QColor& color) {
  if (!color.isValid()) return ThemeColor{0, 0, 0, 1};
  // An extended sRGB colour (a wide-gamut one) may lie outside 0...1; a theme stores the
  // nearest colour inside. Other colour models convert to plain sRGB at full precision.
  const QColor rgb = color.spec() == QColor::ExtendedRgb ? color : color.toRgb();
  auto component = [](float value) { return std::clamp(static_cast<double>(value), 0.0, 1.0); };
  return ThemeColor{component(rgb.redF()), component(rgb.greenF()), component(rgb.blueF()), component(rgb.alphaF())};
}

}  // namespace vesk
