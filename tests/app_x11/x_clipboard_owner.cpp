/*
 * Owns an X selection on a private connection and serves it from a background thread. The
 * constructor claims the selection before starting the thread; from then on the thread alone uses
 * that connection, until the destructor has joined it. An eventfd carries the request to stop, and
 * the count of answers is atomic because other threads may read it.
 */
#include "x_clipboard_owner.hpp"

#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <stdexcept>

#include <X11/Xatom.h>

namespace vesk::testing {

XClipboardOwner::XClipboardOwner(std::vector<std::pair<std::string, std::string>> formats, const char* selection,
                                 Answers answers, std::chrono::milliseconds lateBy)
    : answers_(answers), lateBy_(lateBy), display_(XOpenDisplay(nullptr)) {
  if (!display_) throw std::runtime_error("The clipboard owner could not reach the X server.");
  // A reader may be gone by the time a late answer comes: its window is no error of the test's.
  XSetErrorHandler([](Display*, XErrorEvent*) { return 0; });
  for (auto& [name, bytes] : formats)
    formats_.emplace_back(XInternAtom(display_, name.c_str(), False), std::move(bytes));
  targets_ = XInternAtom(display_, "TARGETS", False);
  window_ = XCreateSimpleWindow(display_, DefaultRootWindow(display_), 0, 0, 1, 1, 0, 0, 0);
  selection_ = XInternAtom(display_, selection, False);
  // Ownership belongs to the window, so it must exist first. The XSync below makes the server
  // process the claim before the constructor returns.
  XSetSelectionOwner(display_, selection_, window_, CurrentTime);
  XSync(display_, False);
  // Created before the thread, which polls it from its first round.
  stop_ = ::eventfd(0, EFD_CLOEXEC);
  thread_ = std::thread([this] { serve(); });
}

XClipboardOwner::~XClipboardOwner() {
  std::uint64_t one = 1;
  // Nothing reads the eventfd back, so it stays readable and whichever poll the thread reaches
  // next sees it. The join must come before the descriptor, window and connection go.
  [[maybe_unused]] auto written = ::write(stop_, &one, sizeof one);
  thread_.join();
  ::close(stop_);
  XDestroyWindow(display_, window_);
  XCloseDisplay(display_);
}

bool XClipboardOwner::holdsSelection() const {
  // On a connection of its own: the serving thread has the owner's.
  Display* display = XOpenDisplay(nullptr);
  if (!display) return false;
  const bool holds = XGetSelectionOwner(display, selection_) == window_;
  XCloseDisplay(display);
  return holds;
}

void XClipboardOwner::serve() {
  pollfd watched[2] = {{ConnectionNumber(display_), POLLIN, 0}, {stop_, POLLIN, 0}};
  for (;;) {
    // Xlib may already hold events it has read from the socket, which poll would not report, so
    // its queue is drained before sleeping.
    while (XPending(display_)) {
      XEvent event;
      XNextEvent(display_, &event);
      // A skipped request gets no SelectionNotify at all, not a refusal, so its reader goes on
      // waiting.
      if (event.type != SelectionRequest || answers_ == Answers::nothing) continue;
      if (answers_ == Answers::everything || event.xselectionrequest.target == targets_) {
        // Busy: the answer comes lateBy later, unless the owner is ended meanwhile.
        pollfd stop{stop_, POLLIN, 0};
        // The delay holds up the whole queue: at 200 ms, two requests arriving together are
        // answered after about 200 and 400 ms.
        if (lateBy_.count() > 0 && ::poll(&stop, 1, static_cast<int>(lateBy_.count())) > 0) return;
        answer(event.xselectionrequest);
        ++answered_;
      }
    }
    ::poll(watched, 2, 100);
    if (watched[1].revents & POLLIN) return;
  }
}

void XClipboardOwner::answer(const XSelectionRequestEvent& request) {
  XSelectionEvent reply{};
  reply.type = SelectionNotify;
  reply.requestor = request.requestor;
  reply.selection = request.selection;
  reply.target = request.target;
  reply.time = request.time;
  // None tells the reader that the conversion was refused; it stays so when no format matches the
  // target.
  reply.property = None;
  // Older clients may leave the property unset; the ICCCM convention is then to use the target's
  // atom as the property.
  Atom property = request.property == None ? request.target : request.property;
  if (request.target == targets_) {
    std::vector<Atom> offered{targets_};
    for (const auto& [atom, bytes] : formats_) offered.push_back(atom);
    XChangeProperty(display_, request.requestor, property, XA_ATOM, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(offered.data()), static_cast<int>(offered.size()));
    reply.property = property;
  } else {
    // There is no break, so if a name was given twice the later bytes replace the earlier ones.
    for (const auto& [atom, bytes] : formats_) {
      if (atom != request.target) continue;
      XChangeProperty(display_, request.requestor, property, atom, 8, PropModeReplace,
                      reinterpret_cast<const unsigned char*>(bytes.data()), static_cast<int>(bytes.size()));
      reply.property = property;
    }
  }
  XSendEvent(display_, request.requestor, False, NoEventMask, reinterpret_cast<XEvent*>(&reply));
  XFlush(display_);
}

}  // namespace vesk::testing
