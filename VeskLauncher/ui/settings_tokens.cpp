/*
 * Holds the settings' two palettes and keeps a widget tree in the one that matches the desktop. A
 * TokensProvider sits as a direct child of the tree's root, and tokensOf() finds it by walking up
 * a widget's parents. When the application palette changes or a scheme is pinned, apply() works
 * out the scheme and, only if it differs, updates the root's palette, then the scroll bars, then
 * tells the widgets through tokensChangeEvent(). A palette reference goes on naming the old scheme
 * after such a change, so colours have to be read again.
 */
#include "ui/settings_tokens.hpp"

#include <QApplication>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QPalette>
#include <QScrollBar>
#include <QWidget>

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
  // Designated initialisers have to follow the order in which the struct declares its fields, so a
  // new colour goes in at the same place in both palettes.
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

SettingsScheme schemeForWindowColour(const QColor& windowColour) {
  return isDarkWindowColour(windowColour) ? SettingsScheme::dark : SettingsScheme::light;
}

// HSL lightness is the mean of the largest and the smallest component: (28, 28, 31) gives about 29
// and is dark, (244, 244, 246) gives 245 and is light. An invalid colour counts as light.
bool isDarkWindowColour(const QColor& windowColour) { return windowColour.isValid() && windowColour.lightness() < 128; }

const SettingsTokens& tokensFor(SettingsScheme scheme) {
  return scheme == SettingsScheme::dark ? SettingsTokens::dark() : SettingsTokens::light();
}

QEvent::Type tokensChangeEvent() {
  // Registered once and kept: registerEventType() hands out another number at each call, and
  // senders and receivers have to compare the same one.
  static const auto type = static_cast<QEvent::Type>(QEvent::registerEventType());
  return type;
}

namespace {
// Sends tokensChangeEvent to `top` and every widget under it, and repaints them.
void tellTokens(QWidget& top) {
  // findChildren() leaves out `top` itself, hence the prepend. The list holds plain pointers, so a
  // handler of the event must not delete widgets of this tree.
  QList<QWidget*> tree = top.findChildren<QWidget*>();
  tree.prepend(&top);
  for (QWidget* widget : tree) {
    QEvent change(tokensChangeEvent());
    QCoreApplication::sendEvent(widget, &change);
    widget->update();
  }
}
}  // namespace

TokensProvider::TokensProvider(QWidget& root) : QObject(&root), root_(root) {
  // The scheme is set before the palette because tokens() reads it. The filters go on last, so
  // this first palette change does not come back through eventFilter().
  scheme_ = schemeForWindowColour(QGuiApplication::palette().color(QPalette::Window));
  root_.setPalette(widgetPalette(tokens()));
  root_.installEventFilter(this);
  // Scroll bars take their style sheet as each is shown (a style sheet on the root would reach
  // every widget below it and override the palettes that text fields set).
  qApp->installEventFilter(this);
}

// While a scheme is pinned, apply() ignores the application palette. An empty value lifts the pin
// and takes that palette's scheme at once.
void TokensProvider::force(std::optional<SettingsScheme> scheme) {
  forced_ = scheme;
  apply();
}

// Returns false on every path, so it only watches and the events still go on to their receivers.
// As a filter on the application it also sees widgets of other trees, hence the isAncestorOf()
// checks.
bool TokensProvider::eventFilter(QObject* watched, QEvent* event) {
  // A widget made elsewhere and polished there (shown before it had a parent, as a pane's
  // parts are while the pane is built) copied the light palette's colours: it takes this
  // tree's now.
  if (event->type() == QEvent::ParentChange) {
    if (auto* widget = qobject_cast<QWidget*>(watched); widget && root_.isAncestorOf(widget)) tellTokens(*widget);
    return false;
  }
  if (event->type() == QEvent::Show) {
    if (auto* bar = qobject_cast<QScrollBar*>(watched); bar && root_.isAncestorOf(bar)) {
      const QString sheet = scrollBarStyleSheet(tokens());
      if (bar->styleSheet() != sheet) bar->setStyleSheet(sheet);
    }
    return false;
  }
  // A new application palette reaches the application object; a root below a window, with a
  // palette of its own, hears of it nowhere else.
  if ((watched == &root_ &&
       (event->type() == QEvent::PaletteChange || event->type() == QEvent::ApplicationPaletteChange)) ||
      (watched == qApp && event->type() == QEvent::ApplicationPaletteChange)) {
    apply();
  }
  return false;
}

void TokensProvider::apply() {
  const SettingsScheme next =
      forced_ ? *forced_ : schemeForWindowColour(QGuiApplication::palette().color(QPalette::Window));
  if (next == scheme_) return;
  // Changed first: tokens() below reads it, and setPalette() sends the root a PaletteChange that
  // leads back here, where the nested call then finds nothing left to do.
  scheme_ = next;
  // Qt draws menus and tool tips from the palette, scroll bars from their style sheet: both
  // follow the tokens too.
  root_.setPalette(widgetPalette(tokens()));
  // Bars still without a sheet are skipped; they take the current one when they are shown.
  for (QScrollBar* bar : root_.findChildren<QScrollBar*>())
    if (!bar->styleSheet().isEmpty()) bar->setStyleSheet(scrollBarStyleSheet(tokens()));
  tellTokens(root_);
}

// The search starts at `widget` itself and looks at direct children only, so a provider on some
// other branch of the tree is not picked up. A null `widget` gives the light palette.
const SettingsTokens& tokensOf(const QWidget* widget) {
  for (const QWidget* at = widget; at; at = at->parentWidget()) {
    if (auto* provider = at->findChild<TokensProvider*>(QString(), Qt::FindDirectChildrenOnly)) {
      return provider->tokens();
    }
  }
  return SettingsTokens::light();
}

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
  colours.setColor(QPalette::Light, t.ctl.lighter(115));
  colours.setColor(QPalette::Midlight, t.ctl);
  colours.setColor(QPalette::Mid, t.ctlb);
  colours.setColor(QPalette::Dark, t.ctlb);
  colours.setColor(QPalette::Shadow, t.ctlb.darker(130));
  colours.setColor(QPalette::Highlight, t.acc);
  colours.setColor(QPalette::HighlightedText, Qt::white);
  colours.setColor(QPalette::ToolTipBase, t.card);
  colours.setColor(QPalette::ToolTipText, t.fg);
  // setColor() without a group sets all the groups, so the disabled text has to be greyed after
  // the lines above.
  for (auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
    colours.setColor(QPalette::Disabled, role, t.fg3);
  return colours;
}

namespace {
QString cssColour(QColor colour, double opacity) {
  // The opacity scales the colour's own alpha, and the result is cut to a whole number from 0 to
  // 255: an opaque colour at 0.55 gives 140.
  return QString("rgba(%1, %2, %3, %4)")
      .arg(colour.red())
      .arg(colour.green())
      .arg(colour.blue())
      .arg(int(colour.alpha() * opacity));
}
}  // namespace

QString scrollBarStyleSheet(const SettingsTokens& t) {
  // The handle's side margins leave 12 - 3 - 3 = 6 pixels of its thickness, so the radius of 3
  // makes its ends fully round. Changing the width, the margin or the radius means changing the
  // others.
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

void applyTextColours(QWidget& editor, QColor SettingsTokens::*text) {
  const SettingsTokens& t = tokensOf(&editor);
  QPalette colours = editor.palette();
  colours.setColor(QPalette::Base, Qt::transparent);
  colours.setColor(QPalette::Text, t.*text);
  colours.setColor(QPalette::PlaceholderText, t.fg3);
  colours.setColor(QPalette::Highlight, t.accs);
  colours.setColor(QPalette::HighlightedText, t.fg);
  editor.setPalette(colours);
}

}  // namespace vesk
