// vesk_test_server_time: prints the X server's time now (DISPLAY), as a launcher puts it in
// the startup id of a program it starts for a key press or a click.
#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <iostream>

int main() {
  Display* display = XOpenDisplay(nullptr);
  if (!display) {
    std::cerr << "vesk_test_server_time: cannot open the display" << std::endl;
    return 1;
  }
  // A property change on a window of our own is reported with the server's time.
  const Window window = XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0, 1, 1, 0, 0, 0);
  XSelectInput(display, window, PropertyChangeMask);
  XChangeProperty(display, window, XA_WM_NAME, XA_STRING, 8, PropModeAppend, nullptr, 0);
  XEvent event;
  do {
    XNextEvent(display, &event);
  } while (event.type != PropertyNotify);
  std::cout << event.xproperty.time << std::endl;
  XCloseDisplay(display);
  return 0;
}
