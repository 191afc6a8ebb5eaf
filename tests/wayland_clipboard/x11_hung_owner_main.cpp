// An X11 program that hangs with the clipboard, for the Wayland tests: through Xwayland it maps a
// window of its own, titled "Vesk hung owner", and prints "focused" once the window has the
// keyboard; at a line on its standard input it takes CLIPBOARD (the compositor takes an X11
// program's copy only while the compositor itself names one of its windows active), prints
// "owned", lists a text among its formats when asked (TARGETS), and never sends it. With
// `--late MS` it is a busy program instead: it answers every request, one after another, each MS
// milliseconds after it came.
//
//   vesk_test_x11_hung_owner [--late MS]
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <string>
#include <string_view>

#include <X11/Xlib.h>

#include "app_x11/x_clipboard_owner.hpp"

int main(int argc, char** argv) {
  using Owner = vesk::testing::XClipboardOwner;
  Owner::Answers answers = Owner::Answers::targetsOnly;
  std::chrono::milliseconds lateBy{0};
  if (argc == 3 && std::string_view(argv[1]) == "--late") {
    answers = Owner::Answers::everything;
    lateBy = std::chrono::milliseconds(std::atoi(argv[2]));
  } else if (argc != 1) {
    std::fprintf(stderr, "usage: vesk_test_x11_hung_owner [--late MS]\n");
    return 2;
  }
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
  Owner owner({{"UTF8_STRING", "the owner's own text"}}, "CLIPBOARD", answers, lateBy);
  std::puts("owned");
  std::fflush(stdout);
  while (std::getline(std::cin, line)) {
  }
  return 0;
}
