/*
 * Implements a push button whose font, fill, border and text colour come from one ButtonLook. The
 * setters store the new state first, then call updateGeometry() for the layout and update() for
 * the paint. sizeHint() and paintEvent() rely on the same insets and symbol measures, so these
 * have to change together.
 */
#include "ui/control_button.hpp"

#include <algorithm>

#include <QPainter>

#include "ui/kit_paint.hpp"
#include "ui/tokens_provider.hpp"

namespace vesk {

namespace {
constexpr double kRadius = 6;
constexpr double kSymbolSize = 12;
constexpr double kSymbolGap = 5;
}

ControlButton::ControlButton(const QString& text, bool prominent, bool destructive, QWidget* parent)
    : QAbstractButton(parent), destructive_(destructive) {
  setText(text);
  setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
  setProminent(prominent);
}

void ControlButton::setProminent(bool prominent) {
  look_ = buttonLook(prominent, destructive_);
  // updateGeometry() makes the layout ask for sizeHint() again, which measures with this font, so
  // the font comes first.
  setFont(kitFont(13, look_.semibold ? QFont::DemiBold : QFont::Normal));
  updateGeometry();
  update();
}

void ControlButton::setSymbol(SymbolIcons& symbols, std::string name) {
  // Only the address is kept, so the icons have to live as long as the button.
  symbols_ = &symbols;
  symbolName_ = std::move(name);
  updateGeometry();
  update();
}

QSize ControlButton::sizeHint() const {
  const QSize text = fontMetrics().size(Qt::TextSingleLine, this->text());
  const int symbol = symbols_ ? static_cast<int>(kSymbolSize + kSymbolGap) : 0;
  // A title 60 wide and 20 high without a symbol gives 60 + 0 + 24 = 84 by max(24, 26) = 26.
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
    const double used = kSymbolSize + kSymbolGap + fontMetrics().horizontalAdvance(text());
    // In a content width of 80, a title 43 wide makes used 60, so the symbol starts 10 past the
    // inset, at 22. If used exceeds the width the offset is 0, which keeps the symbol inside the
    // button.
    const double left = content.left() + std::max(0.0, (content.width() - used) / 2);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    paintSymbolCentred(painter, *symbols_, symbolName_, kSymbolSize, QRectF(left, 0, kSymbolSize, height()), colour);
    // The text area starts where the symbol and gap end, so left-aligned text completes the
    // centred pair.
    content.setLeft(left + kSymbolSize + kSymbolGap);
    painter.setPen(colour);
    painter.drawText(content, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, text());
    return;
  }
  painter.setPen(colour);
  painter.drawText(content, Qt::AlignCenter | Qt::TextSingleLine, text());
}

}  // namespace vesk
