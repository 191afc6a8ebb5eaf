#pragma once
// Reads the key and button presses of the whole X server (the RECORD extension, listen-only:
// the windows get every event as before) on X connections of its own, in a thread of its
// own, so that nothing the main thread does can make it miss or delay an event. Programs
// that type characters outside the layout (xdotool, text expanders) bind a spare keycode
// for a moment with a core keyboard-mapping request: those requests are recorded in the same
// stream as the keys, so such a key is read with the symbols it was typed with even when the
// binding is undone before the keymap could be fetched. Other keymap changes (a new layout)
// are fetched when XKB reports them. take() may be called from any thread; `wake` runs on
// the reader thread.
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include <xcb/xcb.h>

#include "platform/x11/xkb_key_decoder.hpp"

struct _XDisplay;

namespace vesk {

struct RawInput {
  enum class Kind { keyPress, keyRelease, buttonPress, keymap, keySymbols };

  Kind kind = Kind::keyPress;
  std::uint32_t detail = 0;  // the X keycode (of the first key for keySymbols), or the button number
  // Key presses: the keyboard focus was in a password prompt's window, or in a terminal of this
  // machine that read a line without echo (a password asked by sudo, passwd, `read -s`).
  bool focusIsPasswordPrompt = false;
  SharedKeymap keymap;  // Kind::keymap: the keymap from here on
  // Kind::keySymbols: the symbols bound from here on, `symbolsPerKey` for each key from `detail` on.
  std::vector<std::uint32_t> symbols;
  std::uint32_t symbolsPerKey = 0;
};

class X11RawInputReader {
 public:
  // Connects and starts reading; nothing when there is no X server or it lacks RECORD or
  // XKB. `wake` is called whenever take() has something after having had nothing.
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
  bool startRecording();
  void run();
  void handle(xcb_generic_event_t* event);
  // One recorded protocol element: an event the server sent or a request a client made
  // (`fromClient`), in `swapped` byte order.
  void record(bool fromClient, const std::uint8_t* bytes, std::size_t length, bool swapped);
  void push(RawInput input);
  SharedKeymap fetchKeymap();
  // Whether a key pressed now goes to a password: looks the focus window up once per focus
  // change, and a terminal's pseudo-terminals at each press (a tab may open or ask meanwhile).
  bool focusTakesPassword();

  std::function<void()> wake_;
  xcb_connection_t* connection_ = nullptr;  // keymaps and the focus
  xcb_window_t root_ = 0;
  std::uint8_t xkbFirstEvent_ = 0;
  // RECORD takes two connections: one that sets the recording up, one it streams into.
  _XDisplay* recordControl_ = nullptr;
  _XDisplay* recordData_ = nullptr;
  unsigned long recordContext_ = 0;
  std::int32_t keyboardDevice_ = -1;
  SharedKeymap initialKeymap_;
  KeyboardLocks initialLocks_;
  // The last focus window looked at: whether it was a password prompt's, and the process of a
  // terminal's window on this machine (0 for any other window).
  xcb_window_t lastFocus_ = 0;
  bool lastFocusIsPrompt_ = false;
  std::uint32_t lastFocusTerminal_ = 0;

  int stopSignal_ = -1;  // an eventfd; written to stop the thread
  std::thread thread_;
  std::mutex mutex_;
  std::vector<RawInput> queue_;
};

}  // namespace vesk
