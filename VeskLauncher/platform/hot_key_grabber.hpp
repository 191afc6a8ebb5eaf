#pragma once
// Grabs global shortcuts system-wide for HotKeyCenter, its only caller. Main thread only;
// the press handler runs on the main thread once per press of a grabbed shortcut (a held
// key that repeats reports nothing more).
#include <cstdint>
#include <functional>

#include "foundation/key_combo.hpp"

namespace vesk {

class HotKeyGrabber {
 public:
  using PressHandler = std::function<void(std::uint32_t id)>;

  virtual ~HotKeyGrabber() = default;
  // Grabs `combo` under `id`. False when the system refuses it: another program (or this
  // one, under another id) holds it, or the key has no place on this system.
  virtual bool grab(std::uint32_t id, const KeyCombo& combo) = 0;
  // Releases the grab of `id`; an id without a grab is ignored.
  virtual void ungrab(std::uint32_t id) = 0;
  virtual void setPressHandler(PressHandler handler) = 0;
  // Takes every press of the keyboard for our window `window` (its native id), the window
  // manager's own bindings included, until releaseKeyboard(). False when the system refuses:
  // another program holds the keyboard, or the window is not on screen. The system gives the
  // keyboard back by itself when the window leaves the screen.
  virtual bool takeKeyboard(std::uintptr_t window) = 0;
  // Gives the keyboard back; nothing when it is not taken.
  virtual void releaseKeyboard() = 0;
};

}  // namespace vesk
