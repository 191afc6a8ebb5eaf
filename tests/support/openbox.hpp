#pragma once
// Debian's openbox with its stock configuration, managing the test's private X server
// (DISPLAY) from construction to destruction. The constructor returns once openbox answers
// requests, so windows shown afterwards are managed and its key bindings are grabbed. For
// tests on their main thread; tests/e2e/openbox_main.cpp serves the end-to-end script.
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <chrono>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

extern char** environ;

namespace vesk::testing {

class Openbox {
 public:
  // The configuration Debian installs; a user's own ~/.config/openbox is never read.
  static constexpr const char* kStockConfiguration = "/etc/xdg/openbox/rc.xml";

  Openbox() {
    display_ = XOpenDisplay(nullptr);
    if (!display_) throw std::runtime_error("openbox was asked for, but the X server cannot be reached.");
    const char* argv[] = {"openbox", "--sm-disable", "--config-file", kStockConfiguration, nullptr};
    // Openbox writes only diagnostics, to standard error; signals blocked here reach it.
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, STDERR_FILENO, STDOUT_FILENO);
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    sigset_t none;
    sigemptyset(&none);
    posix_spawnattr_setsigmask(&attributes, &none);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGMASK);
    std::vector<std::string> environment = stockEnvironment();
    std::vector<char*> entries;
    for (std::string& entry : environment) entries.push_back(entry.data());
    entries.push_back(nullptr);
    const int failed =
        ::posix_spawnp(&pid_, "openbox", &actions, &attributes, const_cast<char**>(argv), entries.data());
    posix_spawnattr_destroy(&attributes);
    posix_spawn_file_actions_destroy(&actions);
    if (failed != 0) {
      XCloseDisplay(display_);
      throw std::runtime_error("Could not start openbox (scripts/bootstrap installs it).");
    }
    try {
      awaitRunning();
    } catch (...) {
      stop();
      throw;
    }
  }
  ~Openbox() { stop(); }
  Openbox(const Openbox&) = delete;
  Openbox& operator=(const Openbox&) = delete;

  // Returns once openbox has handled everything the server sent it before the call. The
  // first XTest key press of a server's life switches the keyboard device, and the server
  // then tells every client the key mapping changed: openbox releases all its key bindings
  // and grabs them again, and a grab of ours in between would take one of them.
  void settle() { awaitRunning(); }

 private:
  // Openbox names its check window on the root once it has taken the screen, and answers a
  // frame-extents request only from its event loop, after its start-up (key grabs included)
  // is done: the answer is the sign that it runs. While the root names a check window (one
  // that ended may have left it behind) the request goes out again until it is answered:
  // openbox drops what reaches it while it starts.
  void awaitRunning() {
    const Window root = DefaultRootWindow(display_);
    const Atom check = XInternAtom(display_, "_NET_SUPPORTING_WM_CHECK", False);
    const Atom extents = XInternAtom(display_, "_NET_FRAME_EXTENTS", False);
    XSelectInput(display_, root, PropertyChangeMask);
    const Window probe = XCreateSimpleWindow(display_, root, 0, 0, 1, 1, 0, 0, 0);
    XSelectInput(display_, probe, PropertyChangeMask);
    XSync(display_, False);

    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    for (;;) {
      while (XPending(display_)) {
        XEvent event;
        XNextEvent(display_, &event);
        if (event.type != PropertyNotify) continue;
        if (event.xproperty.window == probe && event.xproperty.atom == extents) {
          XDestroyWindow(display_, probe);
          XSync(display_, False);
          return;
        }
      }
      if (namesCheckWindow(root, check)) requestExtents(probe);
      int status;
      if (::waitpid(pid_, &status, WNOHANG) == pid_) {
        pid_ = -1;
        throw std::runtime_error("openbox ended before it managed the screen (is another window manager running?).");
      }
      if (std::chrono::steady_clock::now() > deadline) throw std::runtime_error("openbox did not take the screen.");
      pollfd connection{ConnectionNumber(display_), POLLIN, 0};
      ::poll(&connection, 1, 100);
    }
  }

  bool namesCheckWindow(Window root, Atom check) {
    Atom type;
    int format;
    unsigned long count, after;
    unsigned char* data = nullptr;
    if (XGetWindowProperty(display_, root, check, 0, 1, False, XA_WINDOW, &type, &format, &count, &after, &data) !=
        Success)
      return false;
    const bool named = data && count == 1;
    if (data) XFree(data);
    return named;
  }

  // The test's environment, but with the system's data and configuration folders, where the
  // stock configuration's theme lies: tests point XDG_DATA_DIRS at folders of their own.
  static std::vector<std::string> stockEnvironment() {
    std::vector<std::string> entries;
    for (char** entry = environ; *entry; ++entry) {
      const std::string_view text(*entry);
      if (!text.starts_with("XDG_DATA_DIRS=") && !text.starts_with("XDG_CONFIG_DIRS=")) entries.emplace_back(text);
    }
    entries.emplace_back("XDG_DATA_DIRS=/usr/local/share:/usr/share");
    entries.emplace_back("XDG_CONFIG_DIRS=/etc/xdg");
    return entries;
  }

  void requestExtents(Window probe) {
    XEvent request{};
    request.xclient.type = ClientMessage;
    request.xclient.window = probe;
    request.xclient.message_type = XInternAtom(display_, "_NET_REQUEST_FRAME_EXTENTS", False);
    request.xclient.format = 32;
    XSendEvent(display_, DefaultRootWindow(display_), False, SubstructureRedirectMask | SubstructureNotifyMask,
               &request);
    XFlush(display_);
  }

  void stop() {
    if (pid_ > 0) {
      ::kill(pid_, SIGTERM);
      int status;
      ::waitpid(pid_, &status, 0);
      pid_ = -1;
    }
    if (display_) XCloseDisplay(display_);
    display_ = nullptr;
  }

  Display* display_ = nullptr;
  pid_t pid_ = -1;
};

}  // namespace vesk::testing
