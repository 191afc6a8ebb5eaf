#pragma once
// The small window that shows what a notification would have said where the desktop has no
// notification server: the latest few notices, each its title over its body (plain text, a
// command it names never broken across lines), in a corner of the screen, above other
// windows. It never takes the keyboard when it appears: on X11, and on Xwayland, it is a
// window the window manager or compositor leaves alone (one that gives every new window the
// keyboard, as sway does, would otherwise give it this one's too). A click gives it the
// keyboard: Tab reaches its Dismiss button, and Escape closes it. It closes by itself a while
// after the last notice, unless the pointer rests on it; that while runs only as it shows. It
// is never taller than the screen's free area: the notices scroll above Dismiss, which always
// shows, the latest in view whole from their tops, or, where the latest alone has no room, its
// title first and as many whole lines of its body as fit. It keeps clear of the application's
// other windows where it has room (notice_placement.hpp), else lies over a part of an ordinary
// one (Settings, the first-run window) that shows no control and no text; it never covers one
// that stays above others (the panel, a fill-in prompt), and steps aside, hidden with its
// notices kept, while they leave it no room. It takes its colours from the application's
// palette, which follows the desktop's scheme. Main thread only; the texts it is given are
// short already (notice_text.hpp).
#include <chrono>
#include <string>
#include <vector>

#include <QTimer>
#include <QWidget>

class QScrollArea;
class QVBoxLayout;

namespace vesk {

class TokenLabel;

class NoticePopup final : public QWidget {
 public:
  // How long the window stays after its last notice.
  static constexpr std::chrono::seconds kShownFor{20};
  // How many notices it holds; an older one makes way for a newer.
  static constexpr int kMostNotices = 4;
  // Kept clear above the window on a screen whose free area is the whole screen: a desktop
  // that tells of no panel may still have a bar at the top (sway tells Xwayland's clients of
  // none of waybar's room).
  static constexpr int kUntoldBarRoom = 40;

  NoticePopup();

  // Adds the notice, title and body shown as plain text (an empty one is left out), and shows
  // the window without activating it. A notice the window shows already, the same title and
  // body, is shown once, last, with how many times it came.
  void add(const std::string& title, const std::string& body);
  // Takes the notice with this title and body out; the window closes when none is left.
  void withdraw(const std::string& title, const std::string& body);
  // The notices shown, oldest first, each its title and body joined by a line break.
  QStringList shownNotices() const;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  void enterEvent(QEnterEvent* event) override;
  void leaveEvent(QEvent* event) override;

 private:
  struct Shown {
    std::string title;
    std::string body;
    int times = 1;
    QWidget* notice = nullptr;
    TokenLabel* heading = nullptr;  // the title's label, where it has one
    TokenLabel* text = nullptr;     // the body's label, where it has one
  };

  // Watches the application's windows: one that shows, hides, moves or changes its size has the
  // window placed anew.
  class WindowWatch;

  void remove(std::size_t index);
  // As tall as the notices need at the window's width, at most the screen's free area, in its
  // top right corner or beside the application's other windows; hidden, stepping aside, where
  // they leave no room. Shows the window when it has a place and `show` or it stepped aside.
  void fitAndPlace(bool show);
  // The height of the notices in view in `room` at `width`: all of them where they fit, else the
  // latest that fit whole, else the latest with its lines cut to the room (title first). Notes
  // the first in view.
  int fitNotices(int width, int room);
  // A click anywhere on the window, its labels and button included, gives it the keyboard.
  void takeKeyboardOnClick(QWidget* part);

  QScrollArea* scroll_;
  QVBoxLayout* notices_;
  QWidget* dismiss_;
  std::vector<Shown> shown_;
  QTimer closing_;
  bool steppedAside_ = false;    // hidden with its notices while other windows leave no room
  std::size_t firstInView_ = 0;  // the notice at the top of the list's view
  WindowWatch* windowWatch_;
};

}  // namespace vesk
