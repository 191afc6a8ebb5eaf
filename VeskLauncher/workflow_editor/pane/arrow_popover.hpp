#pragma once
// A popup window with an arrow on its top edge that points at the control that opened it,
// drawn in the settings palette (card fill, control border). It closes like any popup (a
// click outside, Escape); a click on its own control only closes it, so that control can
// toggle it. Main thread only.
#include <QPointer>
#include <QWidget>

class QPainterPath;

namespace vesk {

class ArrowPopover final : public QWidget {
 public:
  // `content` becomes the popover's child, below the arrow.
  ArrowPopover(QWidget* content, QWidget* parent);

  // Opens under `anchor` with the arrow's tip on the middle of its bottom edge.
  void showUnder(QWidget& anchor);
  // The arrow's tip, from the popover's left edge.
  int arrowX() const { return arrowX_; }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;

 private:
  QPainterPath outline(double inset) const;

  QPointer<QWidget> anchor_;
  int arrowX_ = 0;
};

}  // namespace vesk
