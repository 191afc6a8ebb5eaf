// Starts a program on the X server named by DISPLAY and prints how long it took until its
// first window was mapped, then its resident memory once it has been idle for a while:
//   window_start_timer <idle ms> <program> [argument ...]
// The end is the same for every program: a window mapped on the root (rofi's window), or a
// window taken from the root into another and mapped there (a tray icon, which the tray maps
// once it has docked it). The server should show nothing else starting meanwhile. Prints
// "<milliseconds> <resident KiB>" and ends the program.
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/syscall.h>
#include <sys/wait.h>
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

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: window_start_timer <idle ms> <program> [argument ...]\n");
    return 2;
  }
  const int idleMs = std::atoi(argv[1]);

  std::unique_ptr<xcb_connection_t, decltype(&xcb_disconnect)> x(xcb_connect(nullptr, nullptr), &xcb_disconnect);
  if (xcb_connection_has_error(x.get())) {
    std::fprintf(stderr, "window_start_timer: cannot open the display\n");
    return 1;
  }
  const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(x.get())).data->root;
  const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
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
  while (milliseconds < 0 && !xcb_connection_has_error(x.get())) {
    while (auto* event = xcb_poll_for_event(x.get())) {
      const bool found = isFirstWindowMapped(x.get(), event, root);
      std::free(event);
      if (found) {
        milliseconds = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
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
  std::printf("%.1f %ld\n", milliseconds, resident);
  return 0;
}
