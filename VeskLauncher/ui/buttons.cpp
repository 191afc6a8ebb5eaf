/*
 * Paints push, text and symbol buttons by hand on top of QAbstractButton, whose pressed and
 * enabled state the paint code turns into opacity. Palette colours are looked up with tokensOf()
 * while painting instead of being stored, so a repaint is enough to pick up new ones. A
 * ControlButton's look decides its font and the font decides its size hint, which is why its
 * setters announce new geometry as well as a repaint. Both SymbolButton constructors end in the
 * one that stores a drawing function.
 */
#include "ui/buttons.hpp"

#include <algorithm>

#include <QPainter>

#include "ui/focus_ring.hpp"
#include "ui/kit_paint.hpp"
#include "ui/kit_sizes.hpp"
#include "ui/settings_tokens.hpp"

namespace vesk {

ButtonLook buttonLook(bool prominent, bool destructive) {
  // The values follow ButtonLook's member order: text, accentFill, border, semibold. With both
  // flags true the result is still white on the accent, without a border.
  if (prominent) return ButtonLook{ButtonLook::Text::white, true, false, true};
  return ButtonLook{destructive ? ButtonLook::Text::danger : ButtonLook::Text::fg, false, true, false};
}

namespace {
constexpr double kRadius = 6;
constexpr double kSymbolSize = 12;
constexpr double kSymbolGap = 5;
}  // namespace

ControlButton::ControlButton(const QString& text, bool prominent, bool destructive, QWidget* parent)
    : QAbstractButton(parent), destructive_(destructive) {
  setText(text);
  setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
  // Reads destructive_, which the initialiser list has already set.
  setProminent(prominent);
}

void ControlButton::setProminent(bool prominent) {
  look_ = buttonLook(prominent, destructive_);
  // The font has to be set before updateGeometry(), because sizeHint() measures the title with it.
  setFont(kitFont(textSize::body, look_.semibold ? QFont::DemiBold : QFont::Normal));
  updateGeometry();
  update();
}

void ControlButton::setSymbol(SymbolIcons& symbols, std::string name) {
  // Held by pointer and not owned: the icons must outlive the button, since painting uses them.
  symbols_ = &symbols;
  symbolName_ = std::move(name);
  updateGeometry();
  update();
}

QSize ControlButton::sizeHint() const {
  const QSize text = fontMetrics().size(Qt::TextSingleLine, this->text());
  const int symbol = symbols_ ? static_cast<int>(kSymbolSize + kSymbolGap) : 0;
  // The 24 is the 12-point inset on both sides. A title 50 wide and 16 high with a symbol gives 50
  // + 17 + 24 = 91 by max(24, 22) = 24.
  return {text.width() + symbol + 24, std::max(24, text.height() + 6)};
}

QColor ControlButton::textColour() const {
  switch (look_.text) {
    case ButtonLook::Text::fg: return tokensOf(this).fg;
    case ButtonLook::Text::danger: return SettingsTokens::danger();
    case ButtonLook::Text::white: return Qt::white;
  }
  return tokensOf(this).fg;
}

void ControlButton::paintEvent(QPaintEvent*) {
  const SettingsTokens& t = tokensOf(this);
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  // Dimmed like a disabled switch, so that a button that cannot be used does not look usable.
  painter.setOpacity((isEnabled() ? 1 : 0.45) * (isDown() ? 0.75 : 1));
  const QRectF shape = rect();
  fillRounded(painter, shape, kRadius, look_.accentFill ? t.acc : t.ctl);
  if (look_.border) strokeInside(painter, shape, kRadius, t.ctlb);
  const QColor colour = textColour();
  QRectF content = QRectF(rect()).adjusted(12, 0, -12, 0);
  if (symbols_) {
    // Symbol, gap and title are centred as one group: in a content width of 100, a title 43 wide
    // makes used 60, so the group starts 20 past the inset. When the group is too wide, max()
    // holds it at the inset and the excess falls on the right.
    const double used = kSymbolSize + kSymbolGap + fontMetrics().horizontalAdvance(text());
    const double left = content.left() + std::max(0.0, (content.width() - used) / 2);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    paintSymbolCentred(painter, *symbols_, symbolName_, kSymbolSize, QRectF(left, 0, kSymbolSize, height()), colour);
    content.setLeft(left + kSymbolSize + kSymbolGap);
    painter.setPen(colour);
    painter.drawText(content, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, text());
    return;
  }
  painter.setPen(colour);
  painter.drawText(content, Qt::AlignCenter | Qt::TextSingleLine, text());
}

TextButton::TextButton(const QString& text, const QFont& font, QColor SettingsTokens::*colour, QWidget* parent)
    : QAbstractButton(parent), colour_(colour) {
  setText(text);
  setFont(font);
  setCursor(Qt::PointingHandCursor);
  setFocusRingRadius(*this, 3);
}

// Once set, a fixed colour wins over the token and no longer follows the palette.
QColor TextButton::shownColour() const { return fixed_ ? *fixed_ : tokensOf(this).*colour_; }

void TextButton::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setOpacity(isDown() ? 0.6 : 1);
  painter.setPen(shownColour());
  painter.setFont(font());
  painter.drawText(rect(), Qt::AlignLeft | Qt::AlignVCenter, text());
}

// Delegates with a lambda that holds the icons by reference, so they must outlive the button, and
// has its own copy of the name. The name is copied, not moved, because the order in which the
// arguments are evaluated is not fixed.
SymbolButton::SymbolButton(SymbolIcons& symbols, std::string symbol, double glyphSize, QColor SettingsTokens::*colour,
                           QSize frame, QWidget* parent)
    : SymbolButton(
          symbol,
          [&symbols, symbol, glyphSize](QPainter& painter, const QRectF& area, const QColor& tint) {
            paintSymbolCentred(painter, symbols, symbol, glyphSize, area, tint);
          },
          colour, frame, parent) {}

SymbolButton::SymbolButton(std::string symbol, Glyph glyph, QColor SettingsTokens::*colour, QSize frame,
                           QWidget* parent)
    : QAbstractButton(parent), symbol_(std::move(symbol)), glyph_(std::move(glyph)), colour_(colour), frame_(frame) {
  setFixedSize(frame);
  setCursor(Qt::PointingHandCursor);
  // Half the shorter side makes the ring a circle on a square frame: 22 by 22 gives 11.
  setFocusRingRadius(*this, std::min(frame.width(), frame.height()) / 2.0);
}

void SymbolButton::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setRenderHint(QPainter::SmoothPixmapTransform);
  // disabledOpacity_ starts at 1, so a disabled button is dimmed only after setDisabledOpacity()
  // has been given a lower value.
  double opacity = isEnabled() ? 1 : disabledOpacity_;
  if (isDown()) opacity *= 0.6;
  painter.setOpacity(opacity);
  glyph_(painter, rect(), tokensOf(this).*colour_);
}

RemoveButton::RemoveButton(SymbolIcons& symbols, const QString& accessibilityName, QWidget* parent)
    : SymbolButton(symbols, "minus.circle", 15, &SettingsTokens::fg3, QSize(22, 22), parent) {
  setObjectName("removeButton");
  setAccessibleName(accessibilityName);
  setToolTip(accessibilityName);
}

}  // namespace vesk
