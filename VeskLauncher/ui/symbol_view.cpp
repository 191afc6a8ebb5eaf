/*
 * Paints one symbol in a widget whose size is fixed at construction, with the colour worked out at
 * each paint instead of being stored.
 */
#include "ui/symbol_view.hpp"

#include <QPainter>

#include "ui/kit_paint.hpp"
#include "ui/settings_tokens.hpp"

namespace vesk {

SymbolView::SymbolView(SymbolIcons& symbols, std::string symbol, double glyphSize, QColor SettingsTokens::*colour,
                       QSize frame, QWidget* parent)
    : QWidget(parent),
      symbols_(symbols),
      symbol_(std::move(symbol)),
      glyphSize_(glyphSize),
      colour_(colour),
      frame_(frame) {
  setFixedSize(frame);
}

// An invalid QColor, which fixed_ starts as, means no fixed colour, so setFixedColour(QColor())
// goes back to the token.
QColor SymbolView::shownColour() const { return fixed_.isValid() ? fixed_ : tokensOf(this).*colour_; }

void SymbolView::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setRenderHint(QPainter::SmoothPixmapTransform);
  paintSymbolCentred(painter, symbols_, symbol_, glyphSize_, rect(), shownColour());
}

}  // namespace vesk
