#include "platform/x11/x11_input_trust.hpp"

#include <QGuiApplication>

#include <X11/Xlib.h>
#include <X11/extensions/XInput2.h>
#include <X11/extensions/XTest.h>

namespace vesk {

bool X11InputTrust::isTrusted() const {
  auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance());
  if (!app || QGuiApplication::platformName() != QLatin1String("xcb")) return false;
  auto* x11 = app->nativeInterface<QNativeInterface::QX11Application>();
  Display* display = x11 ? x11->display() : nullptr;
  if (!display) return false;
  int event, error, major, minor;
  if (!XTestQueryExtension(display, &event, &error, &major, &minor)) return false;
  int opcode;
  if (!XQueryExtension(display, "XInputExtension", &opcode, &event, &error)) return false;
  major = 2;
  minor = 2;
  return XIQueryVersion(display, &major, &minor) == Success && (major > 2 || (major == 2 && minor >= 2));
}

}  // namespace vesk
