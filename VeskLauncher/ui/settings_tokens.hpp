#pragma once
// The settings window's own palette: seventeen colours in a light and a dark variant, plus
// four colours that are the same in both. The settings window, its panes, the onboarding
// window and the workflow editor paint with it instead of the desktop's palette. Values;
// the palettes are built once, on first use, and may be read from any thread.
#include <QColor>

namespace vesk {

struct SettingsTokens {
  QColor win;            // window background
  QColor card;           // card fill
  QColor cardb;          // card border
  QColor fg;             // titles, button text, stepper value and arrows
  QColor fg2;            // group titles, footnotes, row details, chip text when off
  QColor fg3;            // pane subtitle, remove icon
  QColor sep;            // lines between card rows
  QColor acc;            // accent text, prominent button fill
  QColor accs;           // soft accent fill: pills, badges, chips when on
  QColor ctl;            // button, stepper and chip fills
  QColor ctlb;           // button, stepper and chip borders
  QColor field;          // text field fill
  QColor switchOff;      // switch track when off
  QColor canvas;         // workflow canvas
  QColor dot;            // workflow canvas grid dots
  QColor sidebar;        // sidebar fill over the window background
  QColor sidebarBorder;  // sidebar edge

  static const SettingsTokens& light();
  static const SettingsTokens& dark();
  // The switch track when on (and the onboarding window's ticks).
  static QColor success();
  // Destructive button text.
  static QColor danger();
  // Marks of something that needs the user: a missing permission or helper, the review tag.
  static QColor warning();
  // The "Granted" status of a permission.
  static QColor granted();

  bool operator==(const SettingsTokens&) const = default;
};

}  // namespace vesk
