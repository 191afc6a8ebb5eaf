/*
 * Paints one symbol centred in a button of fixed size. The icons are held by reference and used at
 * every paint, so they must outlive the button.
 */
#include "settings/kit/symbol_button.hpp"

#include <QPainter>

#include "settings/kit/kit_paint.hpp"
#include "settings/kit/tokens_provider.hpp"

namespace vesk {

SymbolButton::SymbolButton(SymbolIcons& symbols, std::string symbol, double glyphSize, QColor SettingsTokens::*colour,
                           QSize frame, QWidget* parent)
    : QAbstractButton(parent),
      symbols_(symbols),
      symbol_(std::move(symbol)),
      glyphSize_(glyphSize),
      colour_(colour),
      frame_(frame) {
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
  // The stored colour is a pointer to a member of SettingsTokens, resolved here against the tokens
  // of the moment rather than fixed at construction.
  paintSymbolCentred(painter, symbols_, symbol_, glyphSize_, rect(), tokensOf(this).*colour_);
}

}  // namespace vesk
