#pragma once
// The scrolling list of a pane's column: a frameless vertical scroll area over the pane's
// own background holding a stack of rows 2 points apart, with the free space after the last
// row. Rows go in with appendListRow before that space; discardListRows empties the list.
// Main thread only.
#include <vector>

#include <QVBoxLayout>
#include <QWidget>

class QScrollArea;

namespace vesk {

QScrollArea* rowsScrollArea(QVBoxLayout*& rows, QWidget* parent);

// Hides the rows at once and deletes them once control is back in the event loop (a row may
// be going away from inside its own click).
template <class Row>
void discardListRows(std::vector<Row*>& rows) {
  for (Row* row : rows) {
    row->hide();
    row->deleteLater();
  }
  rows.clear();
}

// Puts `row` after the rows already listed, before the free space.
template <class Row>
void appendListRow(QVBoxLayout& layout, std::vector<Row*>& rows, Row* row) {
  layout.insertWidget(static_cast<int>(rows.size()), row);
  rows.push_back(row);
}

}  // namespace vesk
