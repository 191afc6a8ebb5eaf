/*
 * Paints one picture through a stored function, so named symbols and custom drawings share the
 * same handling of size, colour and opacity. The constructor for a named symbol only wraps its
 * drawing in such a function and delegates to the other.
 */
#include "ui/symbol_button.hpp"

#include <QPainter>

#include "ui/kit_paint.hpp"
#include "ui/tokens_provider.hpp"

namespace vesk {

// The drawing function keeps a reference to `symbols`, which has to outlive the button.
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
}

void SymbolButton::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setRenderHint(QPainter::SmoothPixmapTransform);
  double opacity = isEnabled() ? 1 : disabledOpacity_;
  if (isDown()) opacity *= 0.6;
  painter.setOpacity(opacity);
  // The colour is looked up at each paint, so a change of scheme needs no more than a repaint.
  glyph_(painter, rect(), tokensOf(this).*colour_);
}

}  // namespace vesk
