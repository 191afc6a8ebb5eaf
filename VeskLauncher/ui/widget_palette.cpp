/*
 * Turns a set of tokens into the two forms Qt's own drawing takes colours in, a palette and style
 * sheet text. Both are built from the tokens passed and hold copies of the colours, so they have
 * to be built and set again when the scheme changes.
 */
#include "ui/widget_palette.hpp"

namespace vesk {

QPalette widgetPalette(const SettingsTokens& t) {
  QPalette colours;
  colours.setColor(QPalette::Window, t.win);
  colours.setColor(QPalette::WindowText, t.fg);
  colours.setColor(QPalette::Base, t.field);
  colours.setColor(QPalette::AlternateBase, t.card);
  colours.setColor(QPalette::Text, t.fg);
  colours.setColor(QPalette::PlaceholderText, t.fg3);
  colours.setColor(QPalette::Button, t.ctl);
  colours.setColor(QPalette::ButtonText, t.fg);
  // Light and Shadow have no token of their own: they are the control colour 15% brighter and its
  // border colour with the brightness divided by 1.3.
  colours.setColor(QPalette::Light, t.ctl.lighter(115));
  colours.setColor(QPalette::Midlight, t.ctl);
  colours.setColor(QPalette::Mid, t.ctlb);
  colours.setColor(QPalette::Dark, t.ctlb);
  colours.setColor(QPalette::Shadow, t.ctlb.darker(130));
  colours.setColor(QPalette::Highlight, t.acc);
  colours.setColor(QPalette::HighlightedText, Qt::white);
  colours.setColor(QPalette::ToolTipBase, t.card);
  colours.setColor(QPalette::ToolTipText, t.fg);
  // Has to come after the calls above, which set a role for every colour group and would overwrite
  // these disabled colours.
  for (auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
    colours.setColor(QPalette::Disabled, role, t.fg3);
  return colours;
}

namespace {
// Scales the colour's own alpha and writes it as a whole number out of 255: an opaque colour at
// 0.55 gives 140.
QString cssColour(QColor colour, double opacity) {
  return QString("rgba(%1, %2, %3, %4)")
      .arg(colour.red())
      .arg(colour.green())
      .arg(colour.blue())
      .arg(int(colour.alpha() * opacity));
}
}  // namespace

QString scrollBarStyleSheet(const SettingsTokens& t) {
  // The handle's side margins of 3 leave 6 of the bar's 12 pixels, so a radius of 3 rounds its
  // ends fully. The minimum length of 28 keeps the handle large enough to grab in a long list.
  return QString(
             "QScrollBar { background: transparent; border: none; margin: 0; }"
             "QScrollBar:vertical { width: 12px; }"
             "QScrollBar:horizontal { height: 12px; }"
             "QScrollBar::handle { background: %1; border-radius: 3px; }"
             "QScrollBar::handle:hover, QScrollBar::handle:pressed { background: %2; }"
             "QScrollBar::handle:vertical { min-height: 28px; margin: 2px 3px; }"
             "QScrollBar::handle:horizontal { min-width: 28px; margin: 3px 2px; }"
             "QScrollBar::add-line, QScrollBar::sub-line { width: 0; height: 0; border: none; background: none; }"
             "QScrollBar::add-page, QScrollBar::sub-page { background: none; }")
      .arg(cssColour(t.fg3, 0.55), cssColour(t.fg3, 0.85));
}

}  // namespace vesk
