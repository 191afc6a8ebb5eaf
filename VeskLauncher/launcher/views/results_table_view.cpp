/*
 * Sets up a transparent list whose selection lives in the model, with Qt's own selection, editing,
 * focus and scroll bars switched off. A left press on a result row is only reported through
 * rowPressed; changing the selection is left to whoever listens.
 */
#include "launcher/views/results_table_view.hpp"

#include <QMouseEvent>
#include <QScrollBar>

#include "launcher/views/result_delegate.hpp"
#include "launcher/views/window_drag.hpp"

namespace vesk {

int activationModifier(Qt::KeyboardModifiers modifiers) {
  // The order of the tests settles combinations: Ctrl with Shift gives 1, Shift alone 4.
  if (modifiers & Qt::ControlModifier) return 1;
  if (modifiers & Qt::AltModifier) return 2;
  if (modifiers & Qt::MetaModifier) return 3;
  if (modifiers & Qt::ShiftModifier) return 4;
  return 0;
}

ResultsTableView::ResultsTableView(LauncherStyle style, ResultCellSource source, QWidget* parent)
    : QListView(parent), model_(std::move(style)) {
  setModel(&model_);
  setItemDelegate(new ResultDelegate(model_, std::move(source), this));
  setFocusPolicy(Qt::NoFocus);
  setSelectionMode(QAbstractItemView::NoSelection);
  setEditTriggers(QAbstractItemView::NoEditTriggers);
  setFrameShape(QFrame::NoFrame);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
  setMouseTracking(false);
  setAttribute(Qt::WA_TranslucentBackground);
  viewport()->setAutoFillBackground(false);
  setAutoFillBackground(false);
  setStyleSheet(QStringLiteral("QListView { background: transparent; border: none; }"));
}

void ResultsTableView::setLauncherStyle(LauncherStyle style) { model_.setStyle(std::move(style)); }

// Rows are pressed, never dragged or rubber-banded; a press outside the result rows (a
// header, the empty part) moves the panel.
void ResultsTableView::mousePressEvent(QMouseEvent* event) {
  // The empty part gives an invalid index with row -1, which canSelect() rejects just as it does a
  // header.
  const int row = indexAt(event->position().toPoint()).row();
  if (event->button() == Qt::LeftButton && model_.canSelect(row)) {
    emit rowPressed(row, activationModifier(event->modifiers()));
    event->accept();
    return;
  }
  // Buttons other than the left start no drag; ignoring their press lets it pass on to the parent
  // widget.
  if (!startWindowDrag(this, event)) event->ignore();
}

// Release and move are accepted without calling QListView, so its own mouse handling does not run
// and they do not pass on to the parent.
void ResultsTableView::mouseReleaseEvent(QMouseEvent* event) { event->accept(); }
void ResultsTableView::mouseMoveEvent(QMouseEvent* event) { event->accept(); }

}  // namespace vesk
