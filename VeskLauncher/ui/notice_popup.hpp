#pragma once
// The small window that shows what a notification would have said where the desktop has no
// notification server: the latest few notices, each its title over its body (plain text, a
// command it names never broken across lines), in a corner of the screen, above other
// windows. It never takes the keyboard when it appears: on X11, and on Xwayland, it is a
// window the window manager or compositor leaves alone (one that gives every new window the
// keyboard, as sway does, would otherwise give it this one's too). A click gives it the
// keyboard: Tab reaches its Dismiss button, and Escape closes it. It closes by itself a while
// after the last notice, unless the pointer rests on it. It takes its colours from the
// application's palette, which follows the desktop's scheme. Main thread only.
#include <chrono>
#include <string>

#include <QTimer>
#include <QWidget>

class QVBoxLayout;

namespace vesk {

class NoticePopup final : public QWidget {
 public:
  // How long the window stays after its last notice.
  static constexpr std::chrono::seconds kShownFor{20};
  // How many notices it holds; an older one makes way for a newer.
  static constexpr int kMostNotices = 4;

  NoticePopup();

  // Adds the notice, title and body shown as plain text (an empty one is left out), and shows
  // the window without activating it.
  void add(const std::string& title, const std::string& body);
  // The notices shown, oldest first, each its title and body joined by a line break.
  QStringList shownNotices() const;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  void enterEvent(QEnterEvent* event) override;
  void leaveEvent(QEvent* event) override;

 private:
  void placeInCorner();
  // A click anywhere on the window, its labels and button included, gives it the keyboard.
  void takeKeyboardOnClick(QWidget* part);

  QVBoxLayout* notices_;
  QTimer closing_;
};

}  // namespace vesk
