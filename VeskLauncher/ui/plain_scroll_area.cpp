/*
 * Configures scroll areas the caller owns; the see-through form adds one step, on the viewport, to
 * the plain one.
 */
#include "ui/plain_scroll_area.hpp"

#include <QScrollArea>

namespace vesk {

void makePlainScrollArea(QScrollArea& area) {
  area.setFrameShape(QFrame::NoFrame);
  area.setWidgetResizable(true);
  area.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
}

void makeSeeThroughScrollArea(QScrollArea& area) {
  makePlainScrollArea(area);
  area.viewport()->setAutoFillBackground(false);
}

}  // namespace vesk
