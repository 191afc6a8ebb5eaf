#pragma once
// The settings window: a resizable top-level window titled "Vesk Launcher Settings" with the
// application's menu bar, hosting the settings view. It opens at 1120 × 740 (less where the
// screen is smaller, frame and all) in the middle of the screen unless a frame was saved, never
// gets smaller than 900 × 600, and keeps its frame in the application's settings. Under a tiling
// window manager it is a dialog, which i3, sway and Hyprland float at its own size: the Snippets
// and Appearance panes need their width, which a tiled column beside another window does not
// leave. Closing only hides it: the delegate keeps it, and its state, for the next opening.
// Main thread only.
#include <QMainWindow>
#include <QSettings>

#include "app/main_menu.hpp"

namespace vesk {

class SettingsWindow final : public QMainWindow {
 public:
  static constexpr QSize kInitialSize{1120, 740};
  static constexpr QSize kMinimumSize{900, 600};
  static constexpr const char* kFrameKey = "VeskLauncherSettings2a";

  enum class Placement { managed, floating };

  // Takes ownership of `content`. `floating`: the window asks the window manager to float it.
  SettingsWindow(QWidget* content, QSettings& frames, const MainMenuActions& menu,
                 Placement placement = Placement::managed);

 protected:
  void closeEvent(QCloseEvent* event) override;
  void moveEvent(QMoveEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void saveFrame();

  QSettings& frames_;
};

// The screen under the pointer, where the application's windows open; null without a screen.
QScreen* screenUnderPointer();
// Centres a window that is about to open on the screen under the pointer.
void centreOnScreen(QWidget& window);

}  // namespace vesk
