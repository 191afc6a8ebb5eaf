/*
 * Builds the settings lists: a plain scrolling stack, a windowed list, and the rows that select or
 * add. The windowed list turns row heights into running offsets once, in setRows. After that,
 * scrolling, resizing and new rows all end in placeRows, which looks up the rows in view by binary
 * search in those offsets, reuses widgets that stay and discards the rest.
 */
#include "ui/list_rows.hpp"

#include <algorithm>
#include <utility>

#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

#include "ui/buttons.hpp"
#include "ui/kit_paint.hpp"
#include "ui/kit_sizes.hpp"
#include "ui/plain_scroll_area.hpp"
#include "ui/settings_tokens.hpp"

namespace vesk {

QScrollArea* rowsScrollArea(QVBoxLayout*& rows, QWidget* parent) {
  auto* scroll = new QScrollArea(parent);
  makePlainScrollArea(*scroll);
  auto* host = new QWidget;
  rows = new QVBoxLayout(host);
  rows->setContentsMargins(0, 0, 0, 0);
  rows->setSpacing(spacing::tight);
  // Keeps rows at the top; appendListRow inserts by row count, so this stretch must stay the last
  // item.
  rows->addStretch(1);
  scroll->setWidget(host);
  host->setAutoFillBackground(false);  // setWidget turns it on; the pane paints the background
  scroll->viewport()->setAutoFillBackground(false);
  return scroll;
}

namespace {

constexpr int kSpacing = 2;
constexpr int kScrollStep = 20;  // a wheel notch, as in the other lists

}  // namespace

// The single 0 is the end of an empty list, so tops_.back() is valid before setRows.
WindowedRowsArea::WindowedRowsArea(QWidget* parent) : QAbstractScrollArea(parent), tops_{0} {
  setFrameShape(QFrame::NoFrame);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  viewport()->setAutoFillBackground(false);  // the pane paints the background
  verticalScrollBar()->setSingleStep(kScrollStep);
}

// Heights 20, 30, 10 give tops 0, 22, 54, 64: each row's space counts with it, except after the
// last.
void WindowedRowsArea::setRows(const std::vector<int>& heights, MakeRow makeRow) {
  tops_.assign(1, 0);
  tops_.reserve(heights.size() + 1);
  for (int height : heights) tops_.push_back(tops_.back() + height + kSpacing);
  if (!heights.empty()) tops_.back() -= kSpacing;  // no space after the last row
  makeRow_ = std::move(makeRow);
  discardListRows(rows_);
  positions_.clear();
  // A shorter range can move the scroll value and so run placeRows at once; offsets, maker and
  // emptied row lists must be in place by now.
  updateRange();
  placeRows();
}

void WindowedRowsArea::setTopWidget(QWidget* widget) {
  top_ = widget;
  top_->setParent(viewport());
  placeRows();
}

void WindowedRowsArea::resizeEvent(QResizeEvent*) {
  updateRange();
  placeRows();
}

void WindowedRowsArea::scrollContentsBy(int, int) { placeRows(); }

void WindowedRowsArea::updateRange() {
  const int viewHeight = viewport()->height();
  verticalScrollBar()->setPageStep(viewHeight);
  verticalScrollBar()->setRange(0, std::max(0, tops_.back() - viewHeight));
}

// The rows that reach into the viewport are kept or made, top to bottom; the others go.
void WindowedRowsArea::placeRows() {
  const int width = viewport()->width();
  // heightForWidth is -1 for a widget without one; the size hint then decides.
  if (top_) top_->setGeometry(0, 0, width, std::max(top_->heightForWidth(width), top_->sizeHint().height()));

  const int from = verticalScrollBar()->value();
  const int to = from + viewport()->height();
  const std::size_t count = tops_.size() - 1;
  // The first row whose bottom lies below `from`, then every row that starts above `to`.
  const std::size_t first = std::upper_bound(tops_.begin() + 1, tops_.end(), from) - tops_.begin() - 1;
  // With tops 0, 22, 54, 64 and a view from 22 to 54, first is 1 and last is 2: row 1 alone.
  const std::size_t last = std::lower_bound(tops_.begin() + first, tops_.end() - 1, to) - tops_.begin();

  std::vector<QWidget*> rows;
  std::vector<std::size_t> positions;
  std::size_t old = 0;
  for (std::size_t position = first; position < last; ++position) {
    while (old < positions_.size() && positions_[old] < position) ++old;
    QWidget* row = nullptr;
    if (old < positions_.size() && positions_[old] == position) {
      // Leaves null behind, so what remains in rows_ after the loop is out of view and gets
      // discarded.
      row = std::exchange(rows_[old], nullptr);
    } else if ((row = makeRow_(position, viewport()))) {
      // A child made under a visible parent stays hidden until shown.
      row->show();
    }
    // An empty place is not recorded, so the next placement asks for it again.
    if (!row) continue;
    // Takes the space back out of the offsets: 22 - 0 - 2 = 20 for the first row, 64 - 54 = 10 for
    // the last.
    const int rowHeight = tops_[position + 1] - tops_[position] - (position + 1 < count ? kSpacing : 0);
    row->setGeometry(0, tops_[position] - from, width, rowHeight);
    rows.push_back(row);
    positions.push_back(position);
  }
  std::erase(rows_, nullptr);
  discardListRows(rows_);
  rows_ = std::move(rows);
  positions_ = std::move(positions);
}

SelectableRow::SelectableRow(bool selected, double radius, std::function<void()> onSelect, QWidget* parent)
    : QWidget(parent), selected_(selected), radius_(radius), onSelect_(std::move(onSelect)) {}

void SelectableRow::paintEvent(QPaintEvent*) {
  if (!selected_) return;
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  fillRounded(painter, QRectF(rect()), radius_, tokensOf(this).accs);
}

void SelectableRow::mousePressEvent(QMouseEvent* event) {
  // The action may discard this very row; deletion is deferred, and nothing here touches the row
  // afterwards.
  if (event->button() == Qt::LeftButton && onSelect_) onSelect_();
}

AddRow::AddRow(const QString& title, std::function<void()> action, QWidget* parent) : QWidget(parent) {
  setObjectName("addRow");
  setMinimumHeight(40);
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(14, 8, 14, 8);
  button_ = new TextButton("+ " + title, kitFont(textSize::body), &SettingsTokens::acc);
  button_->setObjectName("addButton");
  QObject::connect(button_, &QAbstractButton::clicked, this, [action = std::move(action)] { action(); });
  row->addWidget(button_, 0, Qt::AlignVCenter);
  row->addStretch(1);
}

}  // namespace vesk
