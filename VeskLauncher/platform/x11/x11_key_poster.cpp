#include "platform/x11/x11_key_poster.hpp"

#include <vector>

#include "platform/x11/x11_key_table.hpp"
#include "platform/x11/xtst_library.hpp"

namespace vesk {

X11KeyPoster::X11KeyPoster(ExpectedKeyEvents& expected) : expected_(expected) {}

X11KeyPoster::~X11KeyPoster() {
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
  for (auto modifier : modifiers) send(modifier, true);
  send(*keycode, true);
  send(*keycode, false);
  for (auto it = modifiers.rbegin(); it != modifiers.rend(); ++it) send(*it, false);
  // A round trip: the server has delivered the keys to the window focused now before this
  // returns, so a focus change the caller makes next (a prompt shown, a window activated, on
  // another connection) cannot overtake them.
  XSync(display_, False);
}

void X11KeyPoster::whenReachable(std::function<void(bool)> answer) { answer(display() != nullptr); }

void X11KeyPoster::send(std::uint8_t keycode, bool press) {
  expected_.expect(keycode, press);
  xtstLibrary()->testFakeKeyEvent(display_, keycode, press ? True : False, CurrentTime);
}

}  // namespace vesk
