#pragma once
// Reads the raw key and button presses of the whole X server (XInput 2.2, listen-only: the
// windows get every event as before) on an X connection of its own, in a thread of its own,
// so that nothing the main thread does can make it miss or delay an event. A keymap change
// is fetched at once, in the stream of events, so that a key bound for a moment (xdotool
// binds spare keycodes to type characters outside the layout) is read with the keymap it
// was typed with. take() may be called from any thread; `wake` runs on the reader thread.
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include <xcb/xcb.h>

#include "platform/x11/xkb_key_decoder.hpp"

namespace vesk {

struct RawInput {
  enum class Kind { keyPress, keyRelease, buttonPress, keymap };

  Kind kind = Kind::keyPress;
  std::uint32_t detail = 0;  // the X keycode, or the button number
  // Key presses: the keyboard focus was in a password prompt's window.
  bool focusIsPasswordPrompt = false;
  SharedKeymap keymap;  // Kind::keymap: the keymap from here on
};

class X11RawInputReader {
 public:
  // Connects and starts reading; nothing when there is no X server or it lacks XInput 2.2
  // or XKB. `wake` is called whenever take() has something after having had nothing.
  static std::unique_ptr<X11RawInputReader> start(std::function<void()> wake);
  ~X11RawInputReader();  // stops the thread and waits for it
  X11RawInputReader(const X11RawInputReader&) = delete;
  X11RawInputReader& operator=(const X11RawInputReader&) = delete;

  // The keymap and locks when reading started.
  const SharedKeymap& initialKeymap() const { return initialKeymap_; }
  KeyboardLocks initialLocks() const { return initialLocks_; }

  // Everything read since the last call, in order.
  std::vector<RawInput> take();

 private:
  explicit X11RawInputReader(std::function<void()> wake);
  bool connect();
  void run();
  void handle(xcb_generic_event_t* event);
  void push(RawInput input);
  SharedKeymap fetchKeymap();
  bool focusIsPasswordPrompt();

  std::function<void()> wake_;
  xcb_connection_t* connection_ = nullptr;
  xcb_window_t root_ = 0;
  std::uint8_t xinputOpcode_ = 0;
  std::uint8_t xkbFirstEvent_ = 0;
  std::int32_t keyboardDevice_ = -1;
  SharedKeymap initialKeymap_;
  KeyboardLocks initialLocks_;
  // The last focus window looked at and whether it was a password prompt's.
  xcb_window_t lastFocus_ = 0;
  bool lastFocusIsPrompt_ = false;

  int stopSignal_ = -1;  // an eventfd; written to stop the thread
  std::thread thread_;
  std::mutex mutex_;
  std::vector<RawInput> queue_;
};

}  // namespace vesk
