#include "ui/settings_tokens.hpp"

namespace vesk {

namespace {

// Components n mean n/255; QColor keeps 16 bits a component, where n * 257 is exactly n/255.
QColor rgb(int red, int green, int blue, double opacity = 1) {
  QColor colour = QColor::fromRgb(red, green, blue);
  colour.setAlphaF(static_cast<float>(opacity));
  return colour;
}
QColor black(double opacity) { return rgb(0, 0, 0, opacity); }
QColor white(double opacity = 1) { return rgb(255, 255, 255, opacity); }

}  // namespace

const SettingsTokens& SettingsTokens::light() {
  static const SettingsTokens tokens{
      .win = rgb(244, 244, 246),
      .card = white(),
      .cardb = black(0.08),
      .fg = rgb(29, 29, 31),
      .fg2 = rgb(110, 110, 115),
      .fg3 = rgb(134, 134, 139),
      .sep = black(0.08),
      .acc = rgb(10, 132, 255),
      .accs = rgb(10, 132, 255, 0.12),
      .ctl = white(),
      .ctlb = black(0.14),
      .field = black(0.045),
      .switchOff = black(0.13),
      .canvas = rgb(250, 250, 251),
      .dot = black(0.14),
      .sidebar = rgb(232, 232, 238, 0.82),
      .sidebarBorder = black(0.08),
  };
  return tokens;
}

const SettingsTokens& SettingsTokens::dark() {
  static const SettingsTokens tokens{
      .win = rgb(28, 28, 31),
      .card = rgb(40, 40, 44),
      .cardb = white(0.07),
      .fg = rgb(245, 245, 247),
      .fg2 = rgb(161, 161, 166),
      .fg3 = rgb(142, 142, 147),
      .sep = white(0.08),
      .acc = rgb(59, 155, 255),
      .accs = rgb(10, 132, 255, 0.22),
      .ctl = rgb(58, 58, 62),
      .ctlb = white(0.12),
      .field = white(0.06),
      .switchOff = white(0.20),
      .canvas = rgb(24, 24, 27),
      .dot = white(0.13),
      .sidebar = rgb(46, 46, 50, 0.82),
      .sidebarBorder = white(0.08),
  };
  return tokens;
}

QColor SettingsTokens::success() {
  static const QColor colour = rgb(52, 199, 89);
  return colour;
}

QColor SettingsTokens::danger() {
  static const QColor colour = rgb(229, 72, 77);
  return colour;
}

QColor SettingsTokens::warning() {
  static const QColor colour = rgb(255, 149, 0);
  return colour;
}

QColor SettingsTokens::granted() {
  static const QColor colour = rgb(40, 167, 69);
  return colour;
}

}  // namespace vesk
