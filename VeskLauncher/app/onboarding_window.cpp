/*
 * Hosts the first-run content in a window that follows its size. The layout fixes the window to
 * the content's size hint, so a change of step or notice can resize it, and resizeEvent() then
 * brings it back onto the screen.
 */
#include "app/onboarding_window.hpp"

#include <QScreen>
#include <QShortcut>
#include <QVBoxLayout>

#include "app/settings_window.hpp"
#include "onboarding/onboarding_view.hpp"
#include "ui/window_fit.hpp"

namespace vesk {

OnboardingWindow::OnboardingWindow(OnboardingView* content, std::function<void()> quit,
                                   std::function<void()> openSettings)
    : QWidget(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      content_(content) {
  setWindowTitle("Welcome to Vesk Launcher");
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSizeConstraint(QLayout::SetFixedSize);
  layout->setSpacing(0);
  layout->addWidget(content);
  auto* quitShortcut = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q), this);
  connect(quitShortcut, &QShortcut::activated, this, [quit = std::move(quit)] { quit(); });
  auto* settingsShortcut = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_Comma), this);
  connect(settingsShortcut, &QShortcut::activated, this, [openSettings = std::move(openSettings)] { openSettings(); });
  layout->activate();  // the window takes its content's size now, before it is centred
  centreOnScreen(*this);
}

void OnboardingWindow::setNotice(const std::string& text) { content_->setNotice(QString::fromStdString(text)); }

QString OnboardingWindow::notice() const { return content_->notice(); }

void OnboardingWindow::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  const QScreen* shownOn = screen();
  // Before the first show there is nothing to correct, as the constructor centres the window
  // itself.
  if (!isVisible() || !shownOn) return;
  QRect available = shownOn->availableGeometry();
  // A title bar the window manager draws without reporting it sits above the window.
  if (frameGeometry() == geometry()) available.setTop(available.top() + kUnreportedFrameRoom / 2);
  QRect frame = frameGeometry();
  // Bottom first, then top: when the frame is taller than the screen, the top edge wins and the
  // title stays in reach. With a bottom limit of 1079, a frame ending at 1100 moves up by 21.
  if (frame.bottom() > available.bottom()) frame.moveBottom(available.bottom());
  if (frame.top() < available.top()) frame.moveTop(available.top());
  if (frame.topLeft() != pos()) move(frame.topLeft());
}

}  // namespace vesk
