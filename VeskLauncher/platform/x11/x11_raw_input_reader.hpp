#pragma once
// Reads the key and button presses of the whole X server (the RECORD extension, listen-only:
// the windows get every event as before) on X connections of its own, in a thread of its
// own, so that nothing the main thread does can make it miss or delay an event. Programs
// that type characters outside the layout (xdotool, text expanders) bind a spare keycode
// for a moment with a core keyboard-mapping request: those requests are recorded in the same
// stream as the keys, so such a key is read with the symbols it was typed with even when the
// binding is undone before the keymap could be fetched. Other keymap changes (a new layout)
// are fetched when XKB reports them. The XTest requests are recorded too: a key event that a
// request of this program's poster made is told as the server reports it, before anything
// waits on another thread. take() may be called from any thread; `wake` runs on the reader
// thread.
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include <xcb/xcb.h>

#include "platform/expected_key_events.hpp"
#include "platform/hidden_terminal_prompts.hpp"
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
  // Key presses and releases: whether the event is one this program posted (or its hold's mark).
  ExpectedKeyEvents::Seen seen = ExpectedKeyEvents::Seen::typed;
};

class X11RawInputReader {
 public:
  // Connects and starts reading; nothing when there is no X server or it lacks RECORD or XKB.
  // The keys the poster of `expected` sends are consumed from it as the server handles them.
  // `wake` is called whenever take() has something after having had nothing.
  static std::unique_ptr<X11RawInputReader> start(ExpectedKeyEvents& expected, std::function<void()> wake);
  ~X11RawInputReader();  // stops the thread and waits for it
  X11RawInputReader(const X11RawInputReader&) = delete;
  X11RawInputReader& operator=(const X11RawInputReader&) = delete;

  // The keymap and locks when reading started.
  const SharedKeymap& initialKeymap() const { return initialKeymap_; }
  KeyboardLocks initialLocks() const { return initialLocks_; }

  // Everything read since the last call, in order.
  std::vector<RawInput> take();

 private:
  X11RawInputReader(ExpectedKeyEvents& expected, std::function<void()> wake);
  bool connect();
  bool startRecording();
  void run();
  void handle(xcb_generic_event_t* event);
  // One recorded protocol element: an event the server sent or a request the client `client`
  // (its resource-id base) made (`fromClient`), in `swapped` byte order.
  void record(bool fromClient, std::uint32_t client, const std::uint8_t* bytes, std::size_t length, bool swapped);
  // What a key event the server reports is: ours when a key request of our poster's made it.
  ExpectedKeyEvents::Seen seen(std::uint8_t type, std::uint8_t keycode);
  void push(RawInput input);
  SharedKeymap fetchKeymap();
  // Whether a key pressed now goes to a password: looks the focus window up when the focus or
  // the window's process changed, and a terminal's pseudo-terminals at each press (a tab may
  // open or ask meanwhile).
  bool focusTakesPassword();
  // The process of `window` on this machine now; none for a window that does not name one.
  ProcessIdentity processOf(xcb_window_t window);

  ExpectedKeyEvents& expected_;
  std::function<void()> wake_;
  xcb_connection_t* connection_ = nullptr;  // keymaps and the focus
  xcb_window_t root_ = 0;
  std::uint8_t xkbFirstEvent_ = 0;
  // RECORD takes two connections: one that sets the recording up, one it streams into.
  _XDisplay* recordControl_ = nullptr;
  _XDisplay* recordData_ = nullptr;
  unsigned long recordContext_ = 0;
  int xtestOpcode_ = 0;  // the XTest extension's requests; 0 on a server without it
  // The key requests of our poster's that the server has handled and whose events have not been
  // reported yet, in order, with what each is. The server makes a request's event while it
  // handles the request, unless the keyboard is frozen by another program's grab.
  struct Request {
    std::uint8_t type;
    std::uint8_t keycode;
    ExpectedKeyEvents::Seen seen;
  };
  std::deque<Request> ourRequests_;
  std::int32_t keyboardDevice_ = -1;
  SharedKeymap initialKeymap_;
  KeyboardLocks initialLocks_;
  // The last focus window looked at, the window that named its class, that window's process
  // then, and what the class said.
  struct Focus {
    xcb_window_t window = 0;
    xcb_window_t classWindow = 0;
    ProcessIdentity process;
    bool isPrompt = false;
    bool isTerminal = false;
  };
  Focus focus_;

  int stopSignal_ = -1;  // an eventfd; written to stop the thread
  std::thread thread_;
  std::mutex mutex_;
  std::vector<RawInput> queue_;
};

}  // namespace vesk
