#include "platform/xdg/child_end_watch.hpp"

#include <sys/wait.h>

#include <cerrno>
#include <system_error>
#include <thread>
#include <utility>

namespace vesk::xdg {

bool watchChildEnd(pid_t child, std::function<void()> ended) {
  try {
    std::thread([child, ended = std::move(ended)] {
      siginfo_t info{};
      // WNOWAIT: the child stays to be reaped, its process id its own until then.
      while (::waitid(P_PID, static_cast<id_t>(child), &info, WEXITED | WNOWAIT) != 0 && errno == EINTR) {
      }
      ended();
    }).detach();
    return true;
  } catch (const std::system_error&) {
    return false;
  }
}

}  // namespace vesk::xdg
