/*
 * Fills a new QPalette from the tokens role by role, first for all colour groups and then again
 * for disabled text.
 */
#include "settings/kit/widget_palette.hpp"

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
  // The factors are percentages: 115 makes the control fill 15 percent brighter, and darker(130)
  // below divides the border's brightness by 1.3.
  colours.setColor(QPalette::Light, t.ctl.lighter(115));
  colours.setColor(QPalette::Midlight, t.ctl);
  colours.setColor(QPalette::Mid, t.ctlb);
  colours.setColor(QPalette::Dark, t.ctlb);
  colours.setColor(QPalette::Shadow, t.ctlb.darker(130));
  colours.setColor(QPalette::Highlight, t.acc);
  colours.setColor(QPalette::HighlightedText, Qt::white);
  colours.setColor(QPalette::ToolTipBase, t.card);
  colours.setColor(QPalette::ToolTipText, t.fg);
  // Must follow the calls above: setColor without a group also sets the Disabled one and would
  // overwrite these dimmer colours.
  for (auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
    colours.setColor(QPalette::Disabled, role, t.fg3);
  return colours;
}

}  // namespace vesk
