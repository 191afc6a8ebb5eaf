#include "settings/kit/symbol_button.hpp"

#include <QPainter>

#include "platform/symbol_icons.hpp"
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
  const QRectF glyph(QPointF((width() - glyphSize_) / 2, (height() - glyphSize_) / 2), QSizeF(glyphSize_, glyphSize_));
  symbols_.symbol(symbol_, glyphSize_).paint(painter, glyph, tokensOf(this).*colour_);
}

}  // namespace vesk
