/*
 * Builds the settings window around a given widget and carries its frame from one opening to the
 * next. The constructor restores the saved frame or works out a first size and place; later moves,
 * resizes and closing write it back under the same key.
 */
#include "app/settings_window.hpp"

#include <QCloseEvent>
#include <QCursor>
#include <QGuiApplication>
#include <QMenuBar>
#include <QScreen>

#include "ui/window_fit.hpp"

namespace vesk {

SettingsWindow::SettingsWindow(QWidget* content, QSettings& frames, const MainMenuActions& menu, Placement placement)
    : frames_(frames) {
  // A dialog without a parent: its X11 window type says "dialog", which i3, sway and Hyprland
  // float (the user can still tile it).
  if (placement == Placement::floating) setWindowFlag(Qt::Dialog);
  setWindowTitle("Vesk Launcher Settings");
  setCentralWidget(content);
  installMainMenu(*menuBar(), menu);
  setMinimumSize(kMinimumSize);
  const QByteArray saved = frames_.value(kFrameKey).toByteArray();
  // Saved bytes that Qt cannot restore count as none saved.
  if (saved.isEmpty() || !restoreGeometry(saved)) {
    const QScreen* screen = screenUnderPointer();
    resize(screen ? openingSize(kInitialSize, kMinimumSize, screen->availableGeometry().size(), QMargins())
                  : kInitialSize);
    centreOnScreen(*this);
  }
}

void SettingsWindow::closeEvent(QCloseEvent* event) {
  saveFrame();
  QMainWindow::closeEvent(event);
}

void SettingsWindow::moveEvent(QMoveEvent* event) {
  QMainWindow::moveEvent(event);
  // While the window is hidden its place comes from the constructor, not the user, so it is not
  // saved.
  if (isVisible()) saveFrame();
}

void SettingsWindow::resizeEvent(QResizeEvent* event) {
  QMainWindow::resizeEvent(event);
  if (isVisible()) saveFrame();
}

void SettingsWindow::saveFrame() { frames_.setValue(kFrameKey, saveGeometry()); }

QScreen* screenUnderPointer() {
  QScreen* screen = QGuiApplication::screenAt(QCursor::pos());
  return screen ? screen : QGuiApplication::primaryScreen();
}

void centreOnScreen(QWidget& window) {
  QScreen* screen = screenUnderPointer();
  if (!screen) return;
  // On an available area of 1920 × 1040 at the origin, a 1120 × 740 window lands at (400, 150).
  QRect frame(QPoint(), window.size());
  frame.moveCenter(screen->availableGeometry().center());
  window.move(frame.topLeft());
}

}  // namespace vesk
