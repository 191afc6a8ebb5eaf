#include "launcher/views/launcher_panel.hpp"

#include <QApplication>
#include <QKeyEvent>

#include "launcher/views/window_drag.hpp"
#include "platform/window_states.hpp"
#include "ui/theme/rounded_container_view.hpp"

namespace vesk {

namespace {

constexpr int kInitialWidth = 680;
constexpr int kInitialHeight = 60;

// A key pressed with Ctrl; the modifier keys themselves are not shortcuts.
bool isCommandKey(const QEvent* event) {
  if (event->type() != QEvent::KeyPress && event->type() != QEvent::ShortcutOverride) return false;
  const auto* key = static_cast<const QKeyEvent*>(event);
  switch (key->key()) {
    case Qt::Key_Control:
    case Qt::Key_Shift:
    case Qt::Key_Alt:
    case Qt::Key_Meta:
    case Qt::Key_Super_L:
    case Qt::Key_Super_R: return false;
    default: return key->modifiers().testFlag(Qt::ControlModifier);
  }
}

}  // namespace

LauncherPanel::LauncherPanel() : QWidget(nullptr, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint) {
  setAttribute(Qt::WA_TranslucentBackground);
  setWindowTitle(QStringLiteral("Vesk Launcher"));
  resize(kInitialWidth, kInitialHeight);
  qApp->installEventFilter(this);
}

LauncherPanel::~LauncherPanel() {
  if (qApp) qApp->removeEventFilter(this);
}

void LauncherPanel::setContainer(RoundedContainerView* container, bool compositing) {
  if (container_ && container_ != container) container_->deleteLater();
  container_ = container;
  masked_ = !compositing;
  if (container_) {
    container_->setParent(this);
    container_->setGeometry(rect());
    container_->show();
  }
  updateMask();
}

// A Ctrl key goes to the handler before the focused field: the override is accepted so no
// shortcut of the application takes it, and the press itself is offered to the handler,
// which consumes it or lets the field have it (Ctrl+X cuts as usual).
bool LauncherPanel::eventFilter(QObject* watched, QEvent* event) {
  if (!isCommandKey(event) || !watched->isWidgetType()) return false;
  auto* widget = static_cast<QWidget*>(watched);
  if (widget->window() != this) return false;
  if (event->type() == QEvent::ShortcutOverride) {
    event->accept();
    return true;
  }
  return keyEquivalentHandler && keyEquivalentHandler(static_cast<QKeyEvent*>(event));
}

void LauncherPanel::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  if (event->type() == QEvent::ActivationChange && !isActiveWindow() && isVisible() && onResignKey) onResignKey();
}

void LauncherPanel::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  if (container_) container_->setGeometry(rect());
  updateMask();
}

void LauncherPanel::showEvent(QShowEvent* event) {
  markAsFloatingPanel(this);
  QWidget::showEvent(event);
}

void LauncherPanel::mousePressEvent(QMouseEvent* event) {
  if (!startWindowDrag(this, event)) QWidget::mousePressEvent(event);
}

void LauncherPanel::updateMask() {
  if (masked_ && container_) {
    setMask(container_->outline());
  } else {
    clearMask();
  }
}

}  // namespace vesk
