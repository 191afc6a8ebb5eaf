#include "app/onboarding_window.hpp"

#include <QLabel>
#include <QScreen>
#include <QShortcut>
#include <QVBoxLayout>

#include "app/settings_window.hpp"

namespace vesk {

OnboardingWindow::OnboardingWindow(QWidget* content, std::function<void()> quit, std::function<void()> openSettings)
    : QWidget(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint) {
  setWindowTitle("Welcome to Vesk Launcher");
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSizeConstraint(QLayout::SetFixedSize);
  layout->setSpacing(0);
  notice_ = new QLabel(this);
  notice_->setWordWrap(true);
  notice_->setTextFormat(Qt::PlainText);
  notice_->setContentsMargins(20, 10, 20, 10);
  notice_->setAutoFillBackground(true);
  notice_->setBackgroundRole(QPalette::AlternateBase);
  notice_->hide();
  layout->addWidget(notice_);
  layout->addWidget(content);
  auto* quitShortcut = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q), this);
  connect(quitShortcut, &QShortcut::activated, this, [quit = std::move(quit)] { quit(); });
  auto* settingsShortcut = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_Comma), this);
  connect(settingsShortcut, &QShortcut::activated, this, [openSettings = std::move(openSettings)] { openSettings(); });
  layout->activate();  // the window takes its content's size now, before it is centred
  centreOnScreen(*this);
}

void OnboardingWindow::setNotice(const std::string& text) {
  notice_->setText(QString::fromStdString(text));
  notice_->setVisible(!text.empty());
}

QString OnboardingWindow::notice() const { return notice_->isVisible() ? notice_->text() : QString(); }

void OnboardingWindow::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  const QScreen* shownOn = screen();
  if (!isVisible() || !shownOn) return;
  const QRect available = shownOn->availableGeometry();
  QRect frame = frameGeometry();
  if (frame.bottom() > available.bottom()) frame.moveBottom(available.bottom());
  if (frame.top() < available.top()) frame.moveTop(available.top());
  if (frame.topLeft() != pos()) move(frame.topLeft());
}

}  // namespace vesk
