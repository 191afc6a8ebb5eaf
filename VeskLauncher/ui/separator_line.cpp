/*
 * Fixes the line's thickness, leaves its length to the layout, and fills the whole widget at each
 * paint.
 */
#include "ui/separator_line.hpp"

#include <QPainter>

#include "ui/settings_tokens.hpp"

namespace vesk {

SeparatorLine::SeparatorLine(Qt::Orientation orientation, QWidget* parent) : QWidget(parent) {
  if (orientation == Qt::Vertical) setFixedWidth(1);
  else setFixedHeight(1);
}

void SeparatorLine::paintEvent(QPaintEvent*) { QPainter(this).fillRect(rect(), tokensOf(this).sep); }

}  // namespace vesk
