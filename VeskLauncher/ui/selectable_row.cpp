/*
 * Paints a list row's selected background and turns a left press into a call of its select action.
 * The selected state is fixed at construction, so a changed selection needs a new row.
 */
#include "ui/selectable_row.hpp"

#include <QMouseEvent>
#include <QPainter>

#include "ui/kit_paint.hpp"
#include "ui/tokens_provider.hpp"

namespace vesk {

SelectableRow::SelectableRow(bool selected, double radius, std::function<void()> onSelect, QWidget* parent)
    : QWidget(parent), selected_(selected), radius_(radius), onSelect_(std::move(onSelect)) {}

void SelectableRow::paintEvent(QPaintEvent*) {
  if (!selected_) return;
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  fillRounded(painter, QRectF(rect()), radius_, tokensOf(this).accs);
}

void SelectableRow::mousePressEvent(QMouseEvent* event) {
  // Calling an empty std::function throws, so a row without an action ignores the press.
  if (event->button() == Qt::LeftButton && onSelect_) onSelect_();
}

}  // namespace vesk
