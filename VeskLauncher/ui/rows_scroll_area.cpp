/*
 * Returns the scroll area and hands back, through `rows`, the layout inside it, which the scrolled
 * widget owns.
 */
#include "ui/rows_scroll_area.hpp"

#include <QScrollArea>
#include <QVBoxLayout>

namespace vesk {

QScrollArea* rowsScrollArea(QVBoxLayout*& rows, QWidget* parent) {
  auto* scroll = new QScrollArea(parent);
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->setWidgetResizable(true);
  scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  auto* host = new QWidget;
  rows = new QVBoxLayout(host);
  rows->setContentsMargins(0, 0, 0, 0);
  rows->setSpacing(2);
  // Has to stay the last item: appendListRow inserts at the count of listed rows, which lands just
  // before it.
  rows->addStretch(1);
  scroll->setWidget(host);
  host->setAutoFillBackground(false);  // setWidget turns it on; the pane paints the background
  scroll->viewport()->setAutoFillBackground(false);
  return scroll;
}

}  // namespace vesk
