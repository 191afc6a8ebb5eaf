#pragma once
// The keymap of XTest's keyboard kept the user's under Xwayland. A window reads each key with
// the keymap of the keyboard that sent it. Xwayland gives the compositor's keymap (the user's
// layout) to its own keyboard only, and XTest's keeps the server's default: there a key of ours
// would type by that default, "y" for "z" on a German layout and "q" for AltGr+Q. This copies
// the user's keyboard's keymap to XTest's at start and at each change of it. An X server gives
// a keymap loaded to all its keyboards, so elsewhere it does nothing. It reads and writes the
// display it is given, on the caller's thread, and nothing else.
#include <optional>

struct _XDisplay;
union _XEvent;

namespace vesk::x11 {

class XTestKeymap {
 public:
  // Finds Xwayland's keyboard and XTest's, asks for the notices of the former's keymap and
  // copies it. `xkbEventType` is the base of XKB's events on `display`.
  XTestKeymap(_XDisplay* display, int xkbEventType);

  // Takes note of an event read from the display: a change of the user's keymap, or a change of
  // the keyboard the core keyboard follows (Xwayland's own may have been made anew).
  void note(const _XEvent& event);
  // Copies the user's keymap to XTest's keyboard where a change was noted since.
  void follow();
  // Whether it keeps one: under Xwayland, whose keyboard it found.
  bool active() const { return keyboards_.has_value(); }
  // Xwayland's keyboard (the compositor's keys come from it), where it keeps one.
  std::optional<int> userKeyboard() const { return keyboards_ ? std::optional<int>(keyboards_->user) : std::nullopt; }

 private:
  struct Keyboards {
    int user;   // Xwayland's keyboard
    int xtest;  // XTest's
  };
  // Xwayland's keyboard and XTest's, as the server lists them now; none elsewhere.
  std::optional<Keyboards> find() const;
  void copy();

  _XDisplay* display_;
  int xkbEventType_;
  std::optional<Keyboards> keyboards_;
  bool userKeymapChanged_ = false;
  bool keyboardsChanged_ = false;
};

}  // namespace vesk::x11
