#pragma once
// The scrolling list of a pane's column: a frameless vertical scroll area over the pane's
// own background holding a stack of rows 2 points apart, with the free space after the last
// row. Rows go in with rows->insertWidget(index, row) before that space. Main thread only.
class QScrollArea;
class QVBoxLayout;
class QWidget;

namespace vesk {

QScrollArea* rowsScrollArea(QVBoxLayout*& rows, QWidget* parent);

}  // namespace vesk
