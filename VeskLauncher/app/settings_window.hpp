#pragma once
// The settings window: a resizable top-level window titled "Vesk Launcher Settings" with the
// application's menu bar, hosting the settings view. It opens at 1120 × 740 in the middle of
// the screen unless a frame was saved, never gets smaller than 900 × 600, and keeps its
// frame in the application's settings. Closing only hides it: the delegate keeps it, and
// its state, for the next opening. Main thread only.
#include <QMainWindow>
#include <QSettings>

#include "app/main_menu.hpp"

namespace vesk {

class SettingsWindow final : public QMainWindow {
 public:
  static constexpr QSize kInitialSize{1120, 740};
  static constexpr QSize kMinimumSize{900, 600};
  static constexpr const char* kFrameKey = "VeskLauncherSettings2a";

  // Takes ownership of `content`.
  SettingsWindow(QWidget* content, QSettings& frames, const MainMenuActions& menu);

 protected:
  void closeEvent(QCloseEvent* event) override;
  void moveEvent(QMoveEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void saveFrame();

  QSettings& frames_;
};

// Centres a window that is about to open on the screen under the pointer.
void centreOnScreen(QWidget& window);

}  // namespace vesk
