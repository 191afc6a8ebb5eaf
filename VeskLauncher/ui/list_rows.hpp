#pragma once
// The lists of a pane's column: the scrolling list of rows, the windowed one for lists of any
// length, the selectable row they hold and the add row that ends a list card. Main thread only.
#include <cstddef>
#include <functional>
#include <vector>

#include <QAbstractScrollArea>
#include <QVBoxLayout>
#include <QWidget>

class QScrollArea;
class QAbstractButton;

namespace vesk {

// The scrolling list of a pane's column: a frameless vertical scroll area over the pane's
// own background holding a stack of rows 2 points apart, with the free space after the last
// row. Rows go in with appendListRow before that space; discardListRows empties the list.
// Main thread only.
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

// The scrolling list of a pane's column for lists of any length: a frameless vertical scroll
// area over the pane's own background, rows 2 points apart, like rowsScrollArea, but only the
// rows in view exist as widgets; the others are made as scrolling brings them into view and
// let go as it takes them out. Main thread only.
class WindowedRowsArea final : public QAbstractScrollArea {
 public:
  // Makes the row at `position` as a child of `parent` (the viewport); the area places it.
  // Null leaves the place empty (the list it was given is no longer the caller's).
  using MakeRow = std::function<QWidget*(std::size_t position, QWidget* parent)>;

  explicit WindowedRowsArea(QWidget* parent = nullptr);

  // Lists `heights.size()` rows, the one at position i `heights[i]` high. The rows in view are
  // made afresh; the scroll position stays where the new list allows.
  void setRows(const std::vector<int>& heights, MakeRow makeRow);

  // A widget of the viewport laid at its top, as wide as the rows; whether it shows is the
  // caller's (the text shown when there are no rows).
  void setTopWidget(QWidget* widget);

  // The rows that exist, top to bottom.
  const std::vector<QWidget*>& rows() const { return rows_; }

 protected:
  void resizeEvent(QResizeEvent* event) override;  // of the viewport
  void scrollContentsBy(int dx, int dy) override;

 private:
  void updateRange();
  void placeRows();

  std::vector<int> tops_;  // where each row starts; one more: where the list ends
  MakeRow makeRow_;
  std::vector<QWidget*> rows_;
  std::vector<std::size_t> positions_;  // of each of rows_
  QWidget* top_ = nullptr;
};

// The base of a list row that a click selects: a press of the left button anywhere on it
// calls its select action, and while selected it lies on a rounded soft accent fill.
// Subclasses lay out their content. Main thread only.
class SelectableRow : public QWidget {
 public:
  bool isSelected() const { return selected_; }

 protected:
  SelectableRow(bool selected, double radius, std::function<void()> onSelect, QWidget* parent);

  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;

 private:
  bool selected_;
  double radius_;
  std::function<void()> onSelect_;
};

// The last row of a list card: one accent-coloured text button "+ " and the title, and empty
// space after it that does not react to clicks. At least 40 points high. Main thread only.
class AddRow final : public QWidget {
 public:
  AddRow(const QString& title, std::function<void()> action, QWidget* parent = nullptr);

  QAbstractButton* button() const { return button_; }

 private:
  QAbstractButton* button_ = nullptr;
};

}  // namespace vesk
