#include "launcher/views/window_drag.hpp"

#include <QApplication>
#include <QMouseEvent>
#include <QWidget>
#include <QWindow>

namespace vesk {

namespace {

// One drag, from the press to the release of the left button. It watches the events of
// the window itself (its widgets see them after it, whichever took the press) and consumes
// none of them, so the widgets keep their own account of the buttons.
class WindowDrag final : public QObject {
 public:
  WindowDrag(QWidget* window, QPoint pressed)
      : QObject(window), window_(window), pressed_(pressed), origin_(window->pos()) {
    qApp->installEventFilter(this);
  }
  ~WindowDrag() override {
    if (qApp) qApp->removeEventFilter(this);
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::MouseButtonPress) {  // the release went to another program
      finish();
      return false;
    }
    if (watched != window_->windowHandle()) return false;
    if (event->type() != QEvent::MouseMove && event->type() != QEvent::MouseButtonRelease) return false;
    const auto* mouse = static_cast<QMouseEvent*>(event);
    if (event->type() == QEvent::MouseButtonRelease) {
      if (mouse->button() == Qt::LeftButton) finish();
      return false;
    }
    if (!mouse->buttons().testFlag(Qt::LeftButton) || !window_->isVisible()) {
      finish();
      return false;
    }
    const QPoint moved = mouse->globalPosition().toPoint() - pressed_;
    if (!moving_ && moved.manhattanLength() < QApplication::startDragDistance()) return false;
    moving_ = true;
    window_->move(origin_ + moved);
    return false;
  }

 private:
  void finish() {
    qApp->removeEventFilter(this);
    deleteLater();
  }

  QWidget* window_;  // the drag's parent, so it outlives the drag
  QPoint pressed_;
  QPoint origin_;
  bool moving_ = false;
};

}  // namespace

bool startWindowDrag(QWidget* widget, QMouseEvent* event) {
  if (!widget || event->button() != Qt::LeftButton) return false;
  new WindowDrag(widget->window(), event->globalPosition().toPoint());
  return true;
}

}  // namespace vesk
