#include "app/onboarding_window.hpp"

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
  layout->addWidget(content);
  auto* quitShortcut = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q), this);
  connect(quitShortcut, &QShortcut::activated, this, [quit = std::move(quit)] { quit(); });
  auto* settingsShortcut = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_Comma), this);
  connect(settingsShortcut, &QShortcut::activated, this, [openSettings = std::move(openSettings)] { openSettings(); });
  layout->activate();  // the window takes its content's size now, before it is centred
  centreOnScreen(*this);
}

}  // namespace vesk
