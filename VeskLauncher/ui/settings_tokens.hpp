#pragma once
// The settings' colours: the palette of seventeen colours in a light and a dark variant that
// the settings window, its panes, the first-run window and the workflow editor paint with, the
// provider that puts it over a widget tree, and what Qt's own drawing and the borderless text
// editors take from it. The palettes are values that any thread may read; the rest is main
// thread only.
#include <optional>

#include <QColor>
#include <QEvent>
#include <QObject>
#include <QPalette>
#include <QString>

class QWidget;

namespace vesk {

// The settings window's own palette: seventeen colours in a light and a dark variant, plus
// four colours that are the same in both. The settings window, its panes, the onboarding
// window and the workflow editor paint with it instead of the desktop's palette. Values;
// the palettes are built once, on first use, and may be read from any thread.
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

enum class SettingsScheme { light, dark };

// Dark when the window colour is darker than middle grey (Qt 6.4 names no colour scheme).
SettingsScheme schemeForWindowColour(const QColor& windowColour);
// A valid colour darker than middle grey.
bool isDarkWindowColour(const QColor& windowColour);
const SettingsTokens& tokensFor(SettingsScheme scheme);

// Sent to every widget of the tree when the palette changes; widgets that copy a colour
// into a QPalette (text fields) take the new one then. Every widget is also repainted.
QEvent::Type tokensChangeEvent();

// Puts the light or the dark settings palette over a widget tree. The provider lives on the
// tree's root; every kit widget below reads its colours through tokensOf() at each paint,
// so a change of the desktop palette recolours the whole tree at once. A tree without a
// provider reads the light palette. Main thread only.
class TokensProvider final : public QObject {
  Q_OBJECT
 public:
  // Becomes a child of `root` and follows the application palette from then on.
  explicit TokensProvider(QWidget& root);

  // Tests pin a scheme; nothing goes back to following the palette.
  void force(std::optional<SettingsScheme> scheme);
  SettingsScheme scheme() const { return scheme_; }
  const SettingsTokens& tokens() const { return tokensFor(scheme_); }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void apply();

  QWidget& root_;
  std::optional<SettingsScheme> forced_;
  SettingsScheme scheme_ = SettingsScheme::light;
};

// The tokens of the nearest provider at or above `widget`; the light palette without one.
const SettingsTokens& tokensOf(const QWidget* widget);

// The palette Qt's own drawing reads (menus, tool tips, combo boxes) and the style sheet of
// the scroll bars, in the settings tokens' colours; the tokens provider puts both on its
// tree. Pure; main thread only (Qt colours).
QPalette widgetPalette(const SettingsTokens& tokens);
// Slim scroll bars over the window's own background: a rounded handle in the tertiary text
// colour, no groove and no arrow buttons, alike under every Qt style (the default style draws
// a grey groove, a raised handle and light arrows whatever the palette).
QString scrollBarStyleSheet(const SettingsTokens& tokens);

// The colours of the settings' borderless text editors, from the palette over `editor`: a
// transparent base, the text in `text`, the placeholder in `fg3` and the selection on the
// soft accent. Editors call it when polished and when the palette changes. Main thread only.
void applyTextColours(QWidget& editor, QColor SettingsTokens::*text);

}  // namespace vesk
