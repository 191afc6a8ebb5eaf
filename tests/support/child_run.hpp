#pragma once
// Runs part of a test in a child process, which sees what the test made before it: a crash
// there fails the test instead of ending the test program, and with a mount namespace of its
// own what it mounts is seen by no other process and goes when it ends, however the test ends.
// The child's part returns a text the test then checks, or says why it cannot run (skipped).
#include <fcntl.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <exception>
#include <functional>
#include <optional>
#include <string>

namespace vesk::testing {

struct ChildReport {
  std::string text;
  std::optional<std::string> skipped;  // why the part could not run here
};

struct ChildOutcome {
  std::string text;
  std::optional<std::string> skipped;
  std::optional<std::string> failed;  // the child crashed or ended otherwise than by returning
};

enum class MountNamespace { shared, ownOne };

inline ChildOutcome runInChild(MountNamespace mounts, const std::function<ChildReport()>& part) {
  int pipe[2];
  if (::pipe2(pipe, O_CLOEXEC) != 0) return {"", std::nullopt, "no pipe: " + std::string(std::strerror(errno))};
  const pid_t child = ::fork();
  if (child < 0) {
    const int error = errno;
    ::close(pipe[0]);
    ::close(pipe[1]);
    return {"", std::nullopt, "no child: " + std::string(std::strerror(error))};
  }
  if (child == 0) {
    ::close(pipe[0]);
    ChildReport report;
    if (mounts == MountNamespace::ownOne && ::unshare(CLONE_NEWNS) != 0) {
      report.skipped = "a mount namespace of its own is refused (" + std::string(std::strerror(errno)) +
                       "): it takes root or CAP_SYS_ADMIN";
    } else if (mounts == MountNamespace::ownOne && ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) {
      report.skipped = "the mounts cannot be made private (" + std::string(std::strerror(errno)) + ")";
    } else {
      try {
        report = part();
      } catch (const std::exception& error) {
        report.text = std::string("threw: ") + error.what();
      }
    }
    const std::string out = (report.skipped ? "S" + *report.skipped : "R" + report.text);
    for (std::size_t written = 0; written < out.size();) {
      const ssize_t n = ::write(pipe[1], out.data() + written, out.size() - written);
      if (n <= 0) ::_exit(3);
      written += static_cast<std::size_t>(n);
    }
    ::_exit(0);
  }
  ::close(pipe[1]);
  std::string out;
  char buffer[4096];
  for (ssize_t n; (n = ::read(pipe[0], buffer, sizeof buffer)) != 0;) {
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) break;
    out.append(buffer, static_cast<std::size_t>(n));
  }
  ::close(pipe[0]);
  int status = 0;
  while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
  }
  ChildOutcome outcome;
  if (WIFSIGNALED(status)) {
    outcome.failed =
        "the child ended by signal " + std::to_string(WTERMSIG(status)) + " (" + ::strsignal(WTERMSIG(status)) + ")";
  } else if (!WIFEXITED(status) || WEXITSTATUS(status) != 0 || out.empty()) {
    outcome.failed = "the child ended with status " + std::to_string(WEXITSTATUS(status));
  } else if (out[0] == 'S') {
    outcome.skipped = out.substr(1);
  } else {
    outcome.text = out.substr(1);
  }
  return outcome;
}

}  // namespace vesk::testing
