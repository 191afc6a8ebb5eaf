// An X11 program that hangs with the clipboard, for the Wayland tests: through Xwayland it maps a
// window of its own, titled "Vesk hung owner", and prints "focused" once the window has the
// keyboard; at a line on its standard input it takes CLIPBOARD (the compositor takes an X11
// program's copy only while the compositor itself names one of its windows active), prints
// "owned", lists a text among its formats when asked (TARGETS), and never sends it.
#include <cstdio>
#include <iostream>
#include <string>
#include <vector>

#include <X11/Xatom.h>
#include <X11/Xlib.h>

int main() {
  Display* display = XOpenDisplay(nullptr);
  if (!display) {
    std::fprintf(stderr, "no X server\n");
    return 1;
  }
  const Atom clipboard = XInternAtom(display, "CLIPBOARD", False);
  const Atom targets = XInternAtom(display, "TARGETS", False);
  const std::vector<Atom> offered = {targets, XInternAtom(display, "UTF8_STRING", False), XA_STRING,
                                     XInternAtom(display, "text/plain;charset=utf-8", False)};
  const Window window = XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0, 200, 100, 0, 0, 0xffffff);
  XStoreName(display, window, "Vesk hung owner");
  XSelectInput(display, window, FocusChangeMask);
  XMapWindow(display, window);
  for (XEvent event; XNextEvent(display, &event) == 0 && event.type != FocusIn;) {
  }
  std::puts("focused");
  std::fflush(stdout);
  if (std::string line; !std::getline(std::cin, line)) return 1;
  XSetSelectionOwner(display, clipboard, window, CurrentTime);
  if (XGetSelectionOwner(display, clipboard) != window) {
    std::fprintf(stderr, "the clipboard could not be taken\n");
    return 1;
  }
  std::puts("owned");
  std::fflush(stdout);
  for (XEvent event; XNextEvent(display, &event) == 0;) {
    if (event.type != SelectionRequest || event.xselectionrequest.target != targets) continue;
    const XSelectionRequestEvent& request = event.xselectionrequest;
    const Atom property = request.property == None ? request.target : request.property;
    XChangeProperty(display, request.requestor, property, XA_ATOM, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(offered.data()), static_cast<int>(offered.size()));
    XSelectionEvent reply{};
    reply.type = SelectionNotify;
    reply.requestor = request.requestor;
    reply.selection = request.selection;
    reply.target = request.target;
    reply.time = request.time;
    reply.property = property;
    XSendEvent(display, request.requestor, False, NoEventMask, reinterpret_cast<XEvent*>(&reply));
    XFlush(display);
  }
  return 0;
}
