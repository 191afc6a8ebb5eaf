#pragma once
// The scrolling list of a pane's column for lists of any length: a frameless vertical scroll
// area over the pane's own background, rows 2 points apart, like rowsScrollArea, but only the
// rows in view exist as widgets; the others are made as scrolling brings them into view and
// let go as it takes them out. Main thread only.
#include <cstddef>
#include <functional>
#include <vector>

#include <QAbstractScrollArea>

namespace vesk {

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

}  // namespace vesk
