/*
 * Draws a palette entry by hand on top of QAbstractButton, which supplies the clicks and keyboard
 * handling. The title is stored as the button's text, and both sizeHint() and paintEvent() read it
 * from there. Entering and leaving set hovering_ and ask for a repaint, which then decides on the
 * background.
 */
#include "workflow_editor/palette/palette_item.hpp"

#include <cmath>

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>

#include "ui/focus_ring.hpp"
#include "ui/kit_paint.hpp"
#include "ui/kit_sizes.hpp"
#include "ui/settings_tokens.hpp"

namespace vesk {

PaletteItem::PaletteItem(SymbolIcons& symbols, NodeKind kind, QColor color, QWidget* parent)
    : QAbstractButton(parent), symbols_(symbols), kind_(std::move(kind)), color_(color) {
  // The length is passed along with the pointer, so the title need not end in a null character.
  setText(QString::fromUtf8(kind_.title().data(), qsizetype(kind_.title().size())));
  setFixedHeight(28);
  setFocusRingRadius(*this, 7);
  setAttribute(Qt::WA_Hover);
  setCursor(Qt::ArrowCursor);
}

QSize PaletteItem::sizeHint() const {
  const QFont font = kitFont(textSize::subhead);
  // Left margin, tile, gap, title rounded up, right margin: a title 50.2 wide gives 6 + 20 + 7 +
  // 51 + 6 = 90. paintEvent() lays out with the same numbers, so change them together or titles
  // are cut at their preferred width.
  return {6 + 20 + 7 + int(std::ceil(QFontMetricsF(font).horizontalAdvance(text()))) + 6, 28};
}

void PaletteItem::enterEvent(QEnterEvent* event) {
  hovering_ = true;
  update();
  QAbstractButton::enterEvent(event);
}

void PaletteItem::leaveEvent(QEvent* event) {
  hovering_ = false;
  update();
  QAbstractButton::leaveEvent(event);
}

void PaletteItem::paintEvent(QPaintEvent*) {
  const auto& t = tokensOf(this);
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  if (hovering_) {
    QPainterPath background;
    background.addRoundedRect(QRectF(rect()), 7, 7);
    painter.fillPath(background, t.field);
  }
  const QRectF tile(6, (height() - 20) / 2.0, 20, 20);
  QPainterPath tilePath;
  tilePath.addRoundedRect(tile, 5, 5);
  painter.fillPath(tilePath, color_);
  paintSymbolCentred(painter, symbols_, std::string(kind_.symbolName()), 11, tile, Qt::white);

  painter.setFont(kitFont(textSize::subhead));
  painter.setPen(t.fg);
  // QRectF::right() is x plus width, here 26, so the text starts at 33 and stops 6 before the
  // right edge.
  const QRectF textRect(tile.right() + 7, 0, width() - tile.right() - 7 - 6, height());
  painter.drawText(textRect, Qt::AlignVCenter | Qt::AlignLeft | Qt::TextSingleLine,
                   QFontMetricsF(painter.font()).elidedText(text(), Qt::ElideRight, textRect.width()));
}

}  // namespace vesk
