/*
 * Helpers that let a test act as a separate X program: waiting while the event loop runs, running
 * command-line tools, and a client with its own connection, windows and properties. Events reach
 * the client through one pump, which sorts them into key events, raw key events and the rest; each
 * take function pumps first and then empties its own list. Requests that change server state end
 * in XSync, so the server has processed them when the call returns.
 */
#include <QProcess>

#include "support/event_loop.hpp"
#include "x_test_client.hpp"

#include <X11/Xatom.h>
#include <X11/Xutil.h>
#include <X11/extensions/XInput2.h>

#include <algorithm>
#include <stdexcept>

namespace vesk::testing {

bool spinUntil(const std::function<bool()>& done, std::chrono::milliseconds timeout) {
  return runUntil(done, static_cast<int>(timeout.count()));
}

void spinFor(std::chrono::milliseconds period) { runFor(static_cast<int>(period.count())); }

// Gives the program's exit code, or -1 when it does not start, crashes or outlasts the cap, so a
// caller comparing with 0 treats all of these as failure.
int run(const std::string& program, const std::vector<std::string>& arguments, const std::string& input) {
  QStringList args;
  for (const auto& argument : arguments) args << QString::fromStdString(argument);
  QProcess process;
  process.start(QString::fromStdString(program), args);
  if (!process.waitForStarted()) return -1;
  if (!input.empty()) process.write(QByteArray::fromStdString(input));
  // Closed even without input, so that a program reading its standard input sees the end of it.
  process.closeWriteChannel();
  // QProcess's own default gives up after 30 s and reports the unfinished program's status as
  // 0; handing a large copy to xclip on a busy machine takes longer than that.
  constexpr int cap = 240'000;
  if (!process.waitForFinished(cap)) {
    process.kill();
    process.waitForFinished();
    return -1;
  }
  return process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
}

// Finds a keycode with no symbol in any column, or gives 0, which is no valid keycode since X
// numbers them from 8.
unsigned spareKeycode(Display* display) {
  int first = 0, last = 0, perKey = 0;
  XDisplayKeycodes(display, &first, &last);
  KeySym* symbols = XGetKeyboardMapping(display, static_cast<KeyCode>(first), last - first + 1, &perKey);
  unsigned spare = 0;
  for (int key = last; key >= first && !spare; --key) {
    // The mapping is one flat array with perKey symbols for each key, beginning at first. With
    // first 8 and perKey 7, key 10 starts at index 14.
    const KeySym* keySymbols = symbols + (key - first) * perKey;
    if (std::all_of(keySymbols, keySymbols + perKey, [](KeySym symbol) { return symbol == NoSymbol; }))
      spare = static_cast<unsigned>(key);
  }
  XFree(symbols);
  return spare;
}

namespace {

int refusedGrab = 0;
// Xlib error handlers take no user data, hence the file-level flag. Errors other than BadAccess
// are swallowed without setting it.
int recordError(Display*, XErrorEvent* error) {
  if (error->error_code == BadAccess) refusedGrab = 1;
  return 0;
}

}  // namespace

XTestClient::XTestClient() : display_(XOpenDisplay(nullptr)) {
  if (!display_) throw std::runtime_error("The test client could not reach the X server.");
}

XTestClient::~XTestClient() {
  for (Window window : windows_) XDestroyWindow(display_, window);
  XCloseDisplay(display_);
}

Window XTestClient::createWindow(const std::string& instanceName, const std::string& className) {
  Window window = XCreateSimpleWindow(display_, root(), 10, 10, 200, 100, 0, 0, 0xFFFFFF);
  XClassHint hint;
  hint.res_name = const_cast<char*>(instanceName.c_str());
  hint.res_class = const_cast<char*>(className.c_str());
  // The class and the event mask are set before mapping, so a window manager can read the class
  // when it first handles the window and the first Expose is not missed.
  XSetClassHint(display_, window, &hint);
  XSelectInput(display_, window, KeyPressMask | KeyReleaseMask | FocusChangeMask | ExposureMask);
  XMapRaised(display_, window);
  XSync(display_, False);
  windows_.push_back(window);
  return window;
}

void XTestClient::focus(Window window) {
  // Under a window manager a new window is mapped once the manager has framed it, and
  // focusing a window that is not viewable is an error.
  spinUntil([&] {
    XWindowAttributes attributes;
    // Asks the server afresh on each try, so no map event has to be selected or consumed.
    return XGetWindowAttributes(display_, window, &attributes) && attributes.map_state == IsViewable;
  });
  XSetInputFocus(display_, window, RevertToParent, CurrentTime);
  XSync(display_, False);
}

// Takes what has arrived without blocking. Events the caller did not ask for are kept: takeKeys
// may move a FocusIn into events_, where a later takeEvents finds it.
void XTestClient::pump() {
  while (XPending(display_)) {
    XEvent event;
    XNextEvent(display_, &event);
    if (event.type == KeyPress || event.type == KeyRelease) {
      // XGetEventData allocates the cookie's data, which must be freed once the key is copied. The
      // opcode is the one watchRawKeys stored. Raw keys are recorded with a state of 0.
      keys_.push_back(ReceivedKey{event.xkey.keycode, event.xkey.state, event.type == KeyPress});
    } else if (event.type == GenericEvent && event.xcookie.extension == xinputOpcode_ &&
               XGetEventData(display_, &event.xcookie)) {
      auto* raw = static_cast<XIRawEvent*>(event.xcookie.data);
      rawKeys_.push_back(ReceivedKey{static_cast<unsigned>(raw->detail), 0, event.xcookie.evtype == XI_RawKeyPress});
      XFreeEventData(display_, &event.xcookie);
    } else {
      events_.push_back(event);
    }
  }
}

std::vector<ReceivedKey> XTestClient::takeKeys() {
  pump();
  return std::exchange(keys_, {});
}

bool XTestClient::grabKey(unsigned keycode, unsigned modifiers) {
  // Flushes out errors from earlier requests, so they reach the previous handler and are not
  // mistaken for a refused grab.
  XSync(display_, False);
  refusedGrab = 0;
  auto previous = XSetErrorHandler(recordError);
  XGrabKey(display_, static_cast<int>(keycode), modifiers, root(), False, GrabModeAsync, GrabModeAsync);
  // XGrabKey reports a refusal only as a later error event; this round trip brings it in while
  // recordError is still installed.
  XSync(display_, False);
  XSetErrorHandler(previous);
  return refusedGrab == 0;
}

void XTestClient::watchRawKeys() {
  int event, error;
  // The server assigns the extension's opcode at run time, and pump needs it to tell XInput events
  // from other generic ones.
  if (!XQueryExtension(display_, "XInputExtension", &xinputOpcode_, &event, &error)) {
    throw std::runtime_error("The X server lacks XInput.");
  }
  unsigned char bits[XIMaskLen(XI_LASTEVENT)] = {};
  XISetMask(bits, XI_RawKeyPress);
  XISetMask(bits, XI_RawKeyRelease);
  // Master devices only: listening to all devices could report one press twice, for the keyboard
  // and for its master.
  XIEventMask mask{XIAllMasterDevices, sizeof(bits), bits};
  XISelectEvents(display_, root(), &mask, 1);
  XSync(display_, False);
}

std::vector<ReceivedKey> XTestClient::takeRawKeys() {
  pump();
  return std::exchange(rawKeys_, {});
}

Atom XTestClient::atom(const std::string& name) { return XInternAtom(display_, name.c_str(), False); }

void XTestClient::setProperty(Window window, const std::string& name, const std::string& type,
                              const std::string& value) {
  XChangeProperty(display_, window, atom(name), atom(type), 8, PropModeReplace,
                  reinterpret_cast<const unsigned char*>(value.data()), static_cast<int>(value.size()));
  XSync(display_, False);
}

void XTestClient::setWindowProperty32(Window window, const std::string& name, const std::string& type,
                                      const std::vector<unsigned long>& values) {
  // For format 32 Xlib expects an array of longs, even where a long has 64 bits, and sends 32 bits
  // of each. The size counts elements, not bytes.
  XChangeProperty(display_, window, atom(name), atom(type), 32, PropModeReplace,
                  reinterpret_cast<const unsigned char*>(values.data()), static_cast<int>(values.size()));
  XSync(display_, False);
}

void XTestClient::deleteProperty(Window window, const std::string& name) {
  XDeleteProperty(display_, window, atom(name));
  XSync(display_, False);
}

std::vector<XEvent> XTestClient::takeEvents() {
  pump();
  // Hands the list over and leaves an empty one, so no event is returned twice.
  return std::exchange(events_, {});
}

}  // namespace vesk::testing
