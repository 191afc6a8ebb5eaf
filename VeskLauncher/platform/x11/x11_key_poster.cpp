#include "platform/x11/x11_key_poster.hpp"

#include <algorithm>
#include <cstddef>
#include <vector>

#include "platform/x11/x11_key_table.hpp"
#include "platform/x11/xtst_library.hpp"

namespace vesk {

X11KeyPoster::X11KeyPoster(ExpectedKeyEvents& expected) : expected_(expected) {}

X11KeyPoster::~X11KeyPoster() {
  releaseTypedKeys();
  if (display_) XCloseDisplay(display_);
}

_XDisplay* X11KeyPoster::display() {
  if (!opened_) {
    opened_ = true;
    if (xtstLibrary()) display_ = XOpenDisplay(nullptr);
  }
  return display_;
}

void X11KeyPoster::postKey(std::uint16_t keyCode, std::uint64_t flags) {
  auto keycode = x11::xKeycode(keyCode);
  if (!keycode || !display()) return;
  std::vector<std::uint8_t> modifiers;
  if (flags & EventFlags::command) modifiers.push_back(x11::controlKeycode);
  if (flags & EventFlags::option) modifiers.push_back(x11::altKeycode);
  if (flags & EventFlags::control) modifiers.push_back(x11::superKeycode);
  if (flags & EventFlags::shift) modifiers.push_back(x11::shiftKeycode);
  // While holding, our key goes in a gap of the grab that no other program's key can use.
  if (holdMark_) {
    XGrabServer(display_);
    XUngrabKeyboard(display_, CurrentTime);
  }
  for (auto modifier : modifiers) send(modifier, true);
  send(*keycode, true);
  send(*keycode, false);
  for (auto it = modifiers.rbegin(); it != modifiers.rend(); ++it) send(*it, false);
  if (holdMark_) {
    if (!grabKeyboard()) {
      giveBack();  // what was held goes now rather than never
      holdMark_.reset();
    }
    XUngrabServer(display_);
  }
  // A round trip: the server has delivered the keys to the window focused now before this
  // returns, so a focus change the caller makes next (a prompt shown, a window activated, on
  // another connection) cannot overtake them.
  XSync(display_, False);
}

void X11KeyPoster::whenReachable(std::function<void(bool)> answer) { answer(display() != nullptr); }

bool X11KeyPoster::holdTypedKeys() {
  if (holdMark_) return true;
  if (!display()) return false;
  auto mark = spareKeycode();
  if (!mark) return false;
  // Only keymap notices come here outside a hold: what the hold takes starts an empty queue.
  while (XPending(display_) > 0) {
    XEvent notice;
    XNextEvent(display_, &notice);
  }
  // The mark goes to our grab, right after it took effect: the key tap reads every key the
  // server handles in order, so the keys it reads between the mark and the release are held.
  XGrabServer(display_);
  if (grabKeyboard()) {
    expected_.expectHoldMark(*mark);
    xtstLibrary()->testFakeKeyEvent(display_, *mark, True, CurrentTime);
    send(*mark, false);
    holdMark_ = mark;
  }
  XUngrabServer(display_);
  XSync(display_, False);
  return holdMark_.has_value();
}

void X11KeyPoster::releaseTypedKeys() {
  if (!holdMark_) return;
  XGrabServer(display_);
  XUngrabKeyboard(display_, CurrentTime);
  giveBack();
  XUngrabServer(display_);
  XSync(display_, False);
  holdMark_.reset();
}

void X11KeyPoster::send(std::uint8_t keycode, bool press) {
  expected_.expect(keycode, press);
  xtstLibrary()->testFakeKeyEvent(display_, keycode, press ? True : False, CurrentTime);
}

bool X11KeyPoster::grabKeyboard() {
  return XGrabKeyboard(display_, DefaultRootWindow(display_), False, GrabModeAsync, GrabModeAsync, CurrentTime) ==
         GrabSuccess;
}

std::optional<std::uint8_t> X11KeyPoster::spareKeycode() {
  int first = 0, last = 0, perKey = 0;
  XDisplayKeycodes(display_, &first, &last);
  KeySym* symbols = XGetKeyboardMapping(display_, static_cast<unsigned char>(first), last - first + 1, &perKey);
  if (!symbols) return std::nullopt;
  std::optional<std::uint8_t> spare;
  // From the top: programs that bind a spare key for a moment to type with it take the first.
  for (int keycode = last; keycode >= first && !spare; --keycode) {
    const KeySym* bound = symbols + static_cast<std::ptrdiff_t>(keycode - first) * perKey;
    if (std::all_of(bound, bound + perKey, [](KeySym symbol) { return symbol == NoSymbol; })) {
      spare = static_cast<std::uint8_t>(keycode);
    }
  }
  XFree(symbols);
  return spare;
}

void X11KeyPoster::giveBack() {
  XSync(display_, False);  // every key the grab took is in our queue now
  bool markPressed = false, markReleased = false;
  while (XEventsQueued(display_, QueuedAlready) > 0) {
    XEvent event;
    XNextEvent(display_, &event);
    if (event.type != KeyPress && event.type != KeyRelease) continue;  // keymap notices, which we need not
    const bool press = event.type == KeyPress;
    if (event.xkey.keycode == *holdMark_ && !(press ? markPressed : markReleased)) {
      (press ? markPressed : markReleased) = true;
      continue;
    }
    send(static_cast<std::uint8_t>(event.xkey.keycode), press);
  }
}

}  // namespace vesk
