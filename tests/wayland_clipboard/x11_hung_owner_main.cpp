// An X11 program that hangs with the clipboard, for the Wayland tests: through Xwayland it maps a
// window of its own, titled "Vesk hung owner", and prints "focused" once the window has the
// keyboard; at a line on its standard input it takes CLIPBOARD (the compositor takes an X11
// program's copy only while the compositor itself names one of its windows active), prints
// "owned", lists a text among its formats when asked (TARGETS), and never sends it.
#include <cstdio>
#include <iostream>
#include <string>

#include <X11/Xlib.h>

#include "app_x11/x_clipboard_owner.hpp"

int main() {
  Display* display = XOpenDisplay(nullptr);
  if (!display) {
    std::fprintf(stderr, "no X server\n");
    return 1;
  }
  const Window window = XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0, 200, 100, 0, 0, 0xffffff);
  XStoreName(display, window, "Vesk hung owner");
  XSelectInput(display, window, FocusChangeMask);
  XMapWindow(display, window);
  for (XEvent event; XNextEvent(display, &event) == 0 && event.type != FocusIn;) {
  }
  std::puts("focused");
  std::fflush(stdout);
  std::string line;
  if (!std::getline(std::cin, line)) return 1;
  vesk::testing::XClipboardOwner owner({{"UTF8_STRING", "never sent"}}, "CLIPBOARD",
                                       vesk::testing::XClipboardOwner::Answers::targetsOnly);
  std::puts("owned");
  std::fflush(stdout);
  while (std::getline(std::cin, line)) {
  }
  return 0;
}
