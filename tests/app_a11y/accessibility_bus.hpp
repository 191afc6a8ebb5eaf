#pragma once
// The desktop's accessibility bus for a test program on a private session bus: at-spi's own
// bus launcher, started in a process group of its own with no output, owns org.a11y.Bus there
// from construction (so the session bus never starts one that writes into the test's output)
// and is ended with everything it started at destruction.
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <stdexcept>

extern char** environ;

namespace vesk::testing {

class AccessibilityBus {
 public:
  static constexpr const char* kLauncher = "/usr/libexec/at-spi-bus-launcher";

  AccessibilityBus() {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETPGROUP);
    posix_spawnattr_setpgroup(&attributes, 0);
    const char* argv[] = {kLauncher, nullptr};
    const int failed = ::posix_spawn(&pid_, kLauncher, &actions, &attributes, const_cast<char**>(argv), environ);
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attributes);
    if (failed)
      throw std::runtime_error("at-spi-bus-launcher did not start (scripts/bootstrap installs at-spi2-core).");
    // Returns once the launcher owns its name on the session bus.
    const char* wait[] = {"gdbus", "wait", "--session", "--timeout", "60", "org.a11y.Bus", nullptr};
    pid_t waiter = 0;
    int status = 0;
    if (::posix_spawnp(&waiter, "gdbus", nullptr, nullptr, const_cast<char**>(wait), environ) != 0 ||
        ::waitpid(waiter, &status, 0) != waiter || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
      end();
      throw std::runtime_error("at-spi-bus-launcher never took its name on the session bus.");
    }
  }
  ~AccessibilityBus() { end(); }
  AccessibilityBus(const AccessibilityBus&) = delete;
  AccessibilityBus& operator=(const AccessibilityBus&) = delete;

 private:
  void end() {
    if (pid_ <= 0) return;
    ::kill(-pid_, SIGTERM);  // the launcher, the bus it runs and the registry that bus started
    ::waitpid(pid_, nullptr, 0);
    pid_ = 0;
  }

  pid_t pid_ = 0;
};

}  // namespace vesk::testing
