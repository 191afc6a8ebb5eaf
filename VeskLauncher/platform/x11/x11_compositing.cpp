#include "platform/compositing.hpp"

#include <string>

#include <QGuiApplication>
#include <qguiapplication_platform.h>

// Xlib last: its macros (None, Bool, Status) clash with Qt's names.
#include <X11/Xlib.h>

namespace vesk {

// A compositing manager owns the selection _NET_WM_CM_S<screen> (EWMH).
bool hasCompositingManager() {
  auto* x11 = qApp ? qApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
  if (!x11) return true;
  Display* display = x11->display();
  if (!display) return false;
  const std::string name = "_NET_WM_CM_S" + std::to_string(DefaultScreen(display));
  Atom selection = XInternAtom(display, name.c_str(), False);
  return XGetSelectionOwner(display, selection) != None;
}

}  // namespace vesk
