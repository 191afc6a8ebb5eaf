/*
 * Lays the text out for the primary screen, shows it in a new panel and closes that panel on the
 * first input or loss of focus. The panel does not close itself: its event handlers call
 * `onDismiss`, and LargeTypeWindow decides whether the call still concerns the current panel.
 * `panel_` is what ties the two together, so it is set before a panel is shown and cleared before
 * one is hidden.
 */
#include "launcher/large_type_window.hpp"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QScreen>

#include "platform/window_states.hpp"

namespace vesk {
namespace {

constexpr double kBackgroundOpacity = 0.78;
constexpr double kCornerRadius = 28;

}  // namespace

LargeTypePanel::LargeTypePanel(const QString& text, const LargeTypeLayout& layout)
    : QWidget(nullptr, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint), layout_(layout) {
  // Lets the desktop show through the partly opaque fill and around the rounded corners.
  setAttribute(Qt::WA_TranslucentBackground);
  setFocusPolicy(Qt::StrongFocus);
  setGeometry(layout.panel);
  auto* label = new QLabel(text, this);
  label->setFont(largeTypeFont(layout.fontSize));
  label->setWordWrap(true);
  label->setAlignment(Qt::AlignCenter);
  // Shows markup in the text literally; by default QLabel would detect and render rich text.
  label->setTextFormat(Qt::PlainText);
  // The label takes no clicks for itself, so they reach the panel's mousePressEvent().
  label->setTextInteractionFlags(Qt::NoTextInteraction);
  QPalette palette = label->palette();
  palette.setColor(QPalette::WindowText, Qt::white);
  label->setPalette(palette);
  // Takes half of the layout's margins on each side: a panel 781 wide leaves the label 701, the
  // width measured for the text.
  label->setGeometry(40, 30, layout.panel.width() - 80, layout.panel.height() - 60);
}

void LargeTypePanel::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  QPainterPath shape;
  shape.addRoundedRect(QRectF(rect()), kCornerRadius, kCornerRadius);
  painter.fillPath(shape, QColor::fromRgbF(0, 0, 0, kBackgroundOpacity));
}

void LargeTypePanel::keyPressEvent(QKeyEvent* event) {
  event->accept();
  dismiss();
}

void LargeTypePanel::mousePressEvent(QMouseEvent* event) {
  event->accept();
  dismiss();
}

void LargeTypePanel::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  // The event arrives on gaining activation as well, so without the second test the panel would
  // close as soon as show() activates it.
  if (event->type() == QEvent::ActivationChange && !isActiveWindow()) dismiss();
}

void LargeTypePanel::dismiss() {
  // A copy: the callback may clear `onDismiss` while it runs.
  if (auto callback = onDismiss) callback();
}

// Deletes the panel at once. If it is already gone the QPointer is null, and deleting null does
// nothing.
LargeTypeWindow::~LargeTypeWindow() { delete panel_.data(); }

void LargeTypeWindow::show(const QString& text) {
  // Comes before the screen check, so the old text disappears even when no new panel can be shown.
  dismiss();
  QScreen* screen = QGuiApplication::primaryScreen();
  if (!screen) return;
  // The available area limits the size, while the full screen area is what the panel is centred
  // on.
  LargeTypeLayout layout = largeTypeLayout(text, screen->availableGeometry(), screen->geometry(), measureLargeType);
  auto* panel = new LargeTypePanel(text, layout);
  // Events of a panel that is already being closed must not close its successor.
  panel->onDismiss = [this, panel] {
    if (panel_ == panel) dismiss();
  };
  panel_ = panel;
  markAsFloatingPanel(panel);  // not a taskbar entry of its own
  panel->show();
  panel->raise();
  panel->activateWindow();
}

void LargeTypeWindow::dismiss() {
  if (!panel_) return;
  LargeTypePanel* panel = panel_;
  // Forgotten and disconnected before hide(), because hiding can deactivate the panel and so
  // trigger another dismissal; that one then finds nothing to do.
  panel_ = nullptr;
  panel->onDismiss = nullptr;
  panel->hide();
  // It may be inside its own event handler.
  panel->deleteLater();
}

}  // namespace vesk
