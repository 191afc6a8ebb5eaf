// Starts a program on the X server named by DISPLAY and prints how long it took until its
// first window was mapped, the CPU time the program had used by then, and its resident memory
// once it has been idle for a while:
//   window_start_timer [--keyboard] <idle ms> <program> [argument ...]
// The end is the same for every program: a window mapped on the root (rofi's window), or a
// window taken from the root into another and mapped there (a tray icon, which the tray maps
// once it has docked it). With --keyboard the end is a window of the program's taking typing
// instead: mapped, and holding the input focus or the keyboard's grab, whichever comes later.
// The server should show nothing else starting meanwhile. Prints
// "<milliseconds> <resident KiB> <CPU milliseconds>" and ends the program.
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>
#include <xcb/xcb.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <memory>
#include <string>
#include <thread>

extern char** environ;

namespace {

long residentKiB(pid_t pid) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  std::string line;
  while (std::getline(status, line)) {
    if (line.rfind("VmRSS:", 0) == 0) return std::strtol(line.c_str() + 6, nullptr, 10);
  }
  return -1;
}

// Whether `event` shows the first window mapped. A window reparented away from the root is
// watched where it went, since its map there reaches the root's watchers no more; when it was
// mapped before the watch began, that counts as its map.
bool isFirstWindowMapped(xcb_connection_t* x, const xcb_generic_event_t* event, xcb_window_t root) {
  const auto type = event->response_type & 0x7f;
  if (type == XCB_MAP_NOTIFY) return true;
  if (type != XCB_REPARENT_NOTIFY) return false;
  const auto* reparented = reinterpret_cast<const xcb_reparent_notify_event_t*>(event);
  if (reparented->parent == root) return false;
  const uint32_t mask = XCB_EVENT_MASK_STRUCTURE_NOTIFY;
  xcb_change_window_attributes(x, reparented->window, XCB_CW_EVENT_MASK, &mask);
  std::unique_ptr<xcb_get_window_attributes_reply_t, decltype(&std::free)> state(
      xcb_get_window_attributes_reply(x, xcb_get_window_attributes(x, reparented->window), nullptr), &std::free);
  return state && state->map_state != XCB_MAP_STATE_UNMAPPED;
}

// Whether the keyboard has gone to a window: the input focus is on one (it can only be set on
// a viewable window), or a grab of the keyboard took it (rofi's way), which the root hears of
// as focus leaving it for the grab.
class KeyboardWatch {
 public:
  // Takes `event` into account; true once a window mapped on the root takes typing.
  bool typingTaken(xcb_connection_t* x, const xcb_generic_event_t* event, xcb_window_t root) {
    const auto type = event->response_type & 0x7f;
    if (type == XCB_MAP_NOTIFY && reinterpret_cast<const xcb_map_notify_event_t*>(event)->event == root) mapped_ = true;
    if (type == XCB_FOCUS_IN || type == XCB_FOCUS_OUT) {
      const auto mode = reinterpret_cast<const xcb_focus_in_event_t*>(event)->mode;
      if (mode == XCB_NOTIFY_MODE_GRAB) grabbed_ = true;
      if (mode == XCB_NOTIFY_MODE_UNGRAB) grabbed_ = false;
    }
    if (!mapped_) return false;
    if (grabbed_) return true;
    std::unique_ptr<xcb_get_input_focus_reply_t, decltype(&std::free)> focus(
        xcb_get_input_focus_reply(x, xcb_get_input_focus(x), nullptr), &std::free);
    return focus && focus->focus != root && focus->focus != XCB_NONE && focus->focus != XCB_INPUT_FOCUS_POINTER_ROOT;
  }

 private:
  bool mapped_ = false;
  bool grabbed_ = false;
};

// The CPU time, in milliseconds, that process `pid` has used so far, all its threads together.
double cpuMilliseconds(pid_t pid) {
  clockid_t clock;
  timespec used{};
  if (clock_getcpuclockid(pid, &clock) != 0 || clock_gettime(clock, &used) != 0) return -1;
  return used.tv_sec * 1e3 + used.tv_nsec / 1e6;
}

}  // namespace

int main(int argc, char** argv) {
  const bool keyboard = argc > 1 && std::strcmp(argv[1], "--keyboard") == 0;
  if (keyboard) {
    --argc;
    ++argv;
  }
  if (argc < 3) {
    std::fprintf(stderr, "usage: window_start_timer [--keyboard] <idle ms> <program> [argument ...]\n");
    return 2;
  }
  const int idleMs = std::atoi(argv[1]);

  std::unique_ptr<xcb_connection_t, decltype(&xcb_disconnect)> x(xcb_connect(nullptr, nullptr), &xcb_disconnect);
  if (xcb_connection_has_error(x.get())) {
    std::fprintf(stderr, "window_start_timer: cannot open the display\n");
    return 1;
  }
  const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(x.get())).data->root;
  const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | (keyboard ? XCB_EVENT_MASK_FOCUS_CHANGE : 0);
  // Checked, so that the selection is in force before the program starts.
  if (auto* error =
          xcb_request_check(x.get(), xcb_change_window_attributes_checked(x.get(), root, XCB_CW_EVENT_MASK, &mask))) {
    std::free(error);
    std::fprintf(stderr, "window_start_timer: cannot watch the root window\n");
    return 1;
  }

  const auto start = std::chrono::steady_clock::now();
  pid_t pid = -1;
  if (posix_spawnp(&pid, argv[2], nullptr, nullptr, argv + 2, environ) != 0) {
    std::fprintf(stderr, "window_start_timer: cannot start %s\n", argv[2]);
    return 1;
  }
  // The program's end is watched beside the display: one that ends without a window ends the
  // wait too.
  const int ended = static_cast<int>(syscall(SYS_pidfd_open, pid, 0));
  double milliseconds = -1;
  double cpu = -1;
  KeyboardWatch typing;
  while (milliseconds < 0 && !xcb_connection_has_error(x.get())) {
    while (auto* event = xcb_poll_for_event(x.get())) {
      const bool found =
          keyboard ? typing.typingTaken(x.get(), event, root) : isFirstWindowMapped(x.get(), event, root);
      std::free(event);
      if (found) {
        milliseconds = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        cpu = cpuMilliseconds(pid);
        break;
      }
    }
    if (milliseconds >= 0) break;
    pollfd watched[] = {{xcb_get_file_descriptor(x.get()), POLLIN, 0}, {ended, POLLIN, 0}};
    if (poll(watched, ended >= 0 ? 2 : 1, -1) < 0 && errno != EINTR) break;
    if (watched[1].revents != 0) break;
  }
  int status = 0;
  if (milliseconds < 0 || waitpid(pid, &status, WNOHANG) != 0) {
    std::fprintf(stderr, "window_start_timer: %s ended without a window\n", argv[2]);
    kill(pid, SIGTERM);
    waitpid(pid, &status, 0);
    return 1;
  }
  std::this_thread::sleep_for(std::chrono::milliseconds(idleMs));
  const long resident = residentKiB(pid);
  kill(pid, SIGTERM);
  waitpid(pid, &status, 0);
  std::printf("%.1f %ld %.1f\n", milliseconds, resident, cpu);
  return 0;
}
