#include "window_manager.hpp"

#include <X11/Xatom.h>

#include "x_test_client.hpp"

namespace vesk::testing {

bool clickCloseButton(Display* display, Window client) {
  Atom type;
  int format;
  unsigned long count, after;
  unsigned char* data = nullptr;
  const Atom extentsAtom = XInternAtom(display, "_NET_FRAME_EXTENTS", False);
  if (XGetWindowProperty(display, client, extentsAtom, 0, 4, False, XA_CARDINAL, &type, &format, &count, &after,
                         &data) != Success ||
      !data)
    return false;
  long extents[4] = {};  // left, right, top, bottom
  if (count == 4 && format == 32)
    for (int i = 0; i < 4; ++i) extents[i] = reinterpret_cast<long*>(data)[i];
  XFree(data);
  const long border = extents[0], top = extents[2];
  if (top <= border) return false;

  XWindowAttributes attributes;
  Window child;
  int x = 0, y = 0;
  XGetWindowAttributes(display, client, &attributes);
  XTranslateCoordinates(display, client, DefaultRootWindow(display), 0, 0, &x, &y, &child);
  // The title bar runs along the frame's top inside its border; the close button is the
  // square at its right end.
  const long title = top - border;
  const long buttonX = x + attributes.width + extents[1] - border - title / 2;
  const long buttonY = y - top + border + title / 2;
  return run("xdotool", {"mousemove", "--sync", std::to_string(buttonX), std::to_string(buttonY), "click", "1"}) == 0;
}

}  // namespace vesk::testing
