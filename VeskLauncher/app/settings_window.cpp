#include "app/settings_window.hpp"

#include <QCloseEvent>
#include <QCursor>
#include <QGuiApplication>
#include <QMenuBar>
#include <QScreen>

namespace vesk {

SettingsWindow::SettingsWindow(QWidget* content, QSettings& frames, const MainMenuActions& menu) : frames_(frames) {
  setWindowTitle("Vesk Launcher Settings");
  setCentralWidget(content);
  installMainMenu(*menuBar(), menu);
  setMinimumSize(kMinimumSize);
  const QByteArray saved = frames_.value(kFrameKey).toByteArray();
  if (saved.isEmpty() || !restoreGeometry(saved)) {
    resize(kInitialSize);
    centreOnScreen(*this);
  }
}

void SettingsWindow::closeEvent(QCloseEvent* event) {
  saveFrame();
  QMainWindow::closeEvent(event);
}

void SettingsWindow::moveEvent(QMoveEvent* event) {
  QMainWindow::moveEvent(event);
  if (isVisible()) saveFrame();
}

void SettingsWindow::resizeEvent(QResizeEvent* event) {
  QMainWindow::resizeEvent(event);
  if (isVisible()) saveFrame();
}

void SettingsWindow::saveFrame() { frames_.setValue(kFrameKey, saveGeometry()); }

void centreOnScreen(QWidget& window) {
  QScreen* screen = QGuiApplication::screenAt(QCursor::pos());
  if (!screen) screen = QGuiApplication::primaryScreen();
  if (!screen) return;
  QRect frame(QPoint(), window.size());
  frame.moveCenter(screen->availableGeometry().center());
  window.move(frame.topLeft());
}

}  // namespace vesk
