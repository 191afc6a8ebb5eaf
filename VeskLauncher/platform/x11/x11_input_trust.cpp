/*
 * Asks afresh at each call over the display connection Qt already has open, and answers false as
 * soon as one link, from the application object to the RECORD reply, is lacking.
 */
#include "platform/x11/x11_input_trust.hpp"

#include <QGuiApplication>

#include "platform/x11/xtst_library.hpp"

namespace vesk {

bool X11InputTrust::isTrusted() const {
  auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance());
  // The cast yields null for a missing or non-GUI application as well.
  if (!app || QGuiApplication::platformName() != QLatin1String("xcb")) return false;
  auto* x11 = app->nativeInterface<QNativeInterface::QX11Application>();
  Display* display = x11 ? x11->display() : nullptr;
  const XtstLibrary* xtst = xtstLibrary();
  if (!display || !xtst) return false;
  int event, error, major, minor;
  if (!xtst->testQueryExtension(display, &event, &error, &major, &minor)) return false;
  return xtst->recordQueryVersion(display, &major, &minor) != 0;
}

}  // namespace vesk
