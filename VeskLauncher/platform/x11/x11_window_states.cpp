#include <QGuiApplication>
#include <QWidget>
#include <qguiapplication_platform.h>

#include "platform/window_states.hpp"

// Xlib last: its macros (None, Bool, KeyPress) clash with Qt's names.
#include <X11/Xatom.h>
#include <X11/Xlib.h>

namespace vesk {

// Qt keeps the states it finds on a window that is about to be mapped and adds its own.
void markAsFloatingPanel(QWidget* window) {
  auto* x11 = qApp ? qApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
  if (!x11 || !x11->display() || !window) return;
  Display* display = x11->display();
  const auto id = static_cast<Window>(window->winId());
  const char* names[] = {"_NET_WM_STATE_STICKY", "_NET_WM_STATE_SKIP_TASKBAR", "_NET_WM_STATE_SKIP_PAGER",
                         "_NET_WM_STATE_ABOVE"};
  Atom states[4];
  for (int i = 0; i < 4; ++i) states[i] = XInternAtom(display, names[i], False);
  XChangeProperty(display, id, XInternAtom(display, "_NET_WM_STATE", False), XA_ATOM, 32, PropModeReplace,
                  reinterpret_cast<unsigned char*>(states), 4);
  long allDesktops = 0xFFFFFFFF;
  XChangeProperty(display, id, XInternAtom(display, "_NET_WM_DESKTOP", False), XA_CARDINAL, 32, PropModeReplace,
                  reinterpret_cast<unsigned char*>(&allDesktops), 1);
  XFlush(display);
}

}  // namespace vesk
