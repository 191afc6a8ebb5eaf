#include "platform/x11/x11_recorded_data.hpp"

#include <X11/Xlib.h>

#include "platform/x11/xtst_library.hpp"

namespace vesk {

namespace {

void dropQueuedEvents(Display* display) {
  while (XEventsQueued(display, QueuedAlready) > 0) {
    XEvent event;
    XNextEvent(display, &event);
  }
}

}  // namespace

void readRecordedData(Display* data) {
  dropQueuedEvents(data);  // else the read below returns at once
  xtstLibrary()->recordProcessReplies(data);
  dropQueuedEvents(data);
}

}  // namespace vesk
