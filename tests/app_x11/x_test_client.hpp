#pragma once
// A small X client of the test's own, on a connection of its own: windows with a chosen
// WM_CLASS that record the keys they receive, key grabs that "another program" holds, and
// raw key events of the whole server. Also a wait that keeps Qt's event loop running.
#include <chrono>
#include <functional>
#include <string>
#include <vector>

#include <X11/Xlib.h>

namespace vesk::testing {

// Runs Qt's event loop until `done` holds or `timeout` passes; returns `done()`. The default
// is only a cap for a wait on something that will happen: a busy machine or a sanitizer
// build takes seconds where an idle one takes milliseconds.
bool spinUntil(const std::function<bool()>& done, std::chrono::milliseconds timeout = std::chrono::milliseconds(20000));
// Runs Qt's event loop for `period`.
void spinFor(std::chrono::milliseconds period);
// Runs a program to its end (xdotool, xclip) and returns its exit status; -1 when it could
// not start, crashed, or had not ended after four minutes.
int run(const std::string& program, const std::vector<std::string>& arguments, const std::string& input = {});

// The last keycode of the server's keymap that has no symbols, as programs bind for a moment to
// type a character the layout lacks; 0 when every keycode has some.
unsigned spareKeycode(Display* display);

struct ReceivedKey {
  unsigned keycode;
  unsigned state;
  bool press;
};

class XTestClient {
 public:
  XTestClient();
  ~XTestClient();
  XTestClient(const XTestClient&) = delete;
  XTestClient& operator=(const XTestClient&) = delete;

  Display* display() const { return display_; }
  Window root() const { return DefaultRootWindow(display_); }

  // A mapped top-level window with this WM_CLASS that records key events.
  Window createWindow(const std::string& instanceName, const std::string& className);
  // Gives `window` the keyboard focus, once it is viewable.
  void focus(Window window);
  // Key events the client's windows received since the last call.
  std::vector<ReceivedKey> takeKeys();
  // Grabs a key combination on the root window; false when X refuses.
  bool grabKey(unsigned keycode, unsigned modifiers);
  // Raw key events of every keyboard (XInput 2), read with takeRawKeys().
  void watchRawKeys();
  std::vector<ReceivedKey> takeRawKeys();
  void setProperty(Window window, const std::string& name, const std::string& type, const std::string& value);
  void setWindowProperty32(Window window, const std::string& name, const std::string& type,
                           const std::vector<unsigned long>& values);
  void deleteProperty(Window window, const std::string& name);
  Atom atom(const std::string& name);
  // Events other than keys (client messages and the like), read with takeEvents().
  std::vector<XEvent> takeEvents();

 private:
  void pump();

  Display* display_ = nullptr;
  int xinputOpcode_ = 0;
  std::vector<Window> windows_;
  std::vector<ReceivedKey> keys_;
  std::vector<ReceivedKey> rawKeys_;
  std::vector<XEvent> events_;
};

}  // namespace vesk::testing
