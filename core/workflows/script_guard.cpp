// The guard runs in a forked copy of a program that may have many threads, so from the fork
// on it makes system calls only: no allocation, no lock, no C++ library. Both its forks are
// _Fork, which runs none of the handlers that libraries register for a fork (those may take
// locks another thread held, or allocate): the guard and the script's side before its exec need
// none of what they would set right.
#include "workflows/script_guard.hpp"

#include <cerrno>
#include <csignal>
#include <ctime>
#include <fcntl.h>
#include <poll.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/signalfd.h>
#include <sys/wait.h>
#include <unistd.h>

namespace vesk {
namespace {

// Where the guard keeps its descriptors; every other one is closed.
constexpr int kOutput = 3, kError = 4, kReport = 5, kControl = 6;

long long nowMilliseconds() {
  timespec now{};
  ::clock_gettime(CLOCK_MONOTONIC, &now);
  return static_cast<long long>(now.tv_sec) * 1000 + now.tv_nsec / 1'000'000;
}

void closeAllFrom(int first) {
  if (::close_range(static_cast<unsigned>(first), ~0U, 0) == 0) return;
  rlimit limit{};
  int last =
      ::getrlimit(RLIMIT_NOFILE, &limit) == 0 && limit.rlim_cur < 1'048'576 ? static_cast<int>(limit.rlim_cur) : 65'536;
  for (int fd = first; fd < last; ++fd) ::close(fd);
}

// Moves the guard's descriptors to their places and closes the rest, the program's
// included: a script inherits nothing but its three streams, and no other guard holds this
// one's control pipe open.
void keepOnlyOurDescriptors(const GuardedScript& script) {
  const int ours[] = {script.standardOutput, script.standardError, script.report, script.control};
  int moved[4];
  for (int i = 0; i < 4; ++i) moved[i] = ::fcntl(ours[i], F_DUPFD_CLOEXEC, 16);
  for (int i = 0; i < 4; ++i) ::dup3(moved[i], 3 + i, O_CLOEXEC);
  closeAllFrom(7);
  // The program's own streams (vesk-mcp's standard output is its protocol) are not ours; the
  // script reads end-of-file from standard input.
  int nothing = ::open("/dev/null", O_RDWR | O_CLOEXEC);
  for (int fd = 0; fd < 3; ++fd) ::dup2(nothing, fd);
  ::close(nothing);
}

void writeWhole(int fd, const void* bytes, size_t size) {
  const char* at = static_cast<const char*>(bytes);
  while (size > 0) {
    ssize_t n = ::write(fd, at, size);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return;
    at += n;
    size -= static_cast<size_t>(n);
  }
}

[[noreturn]] void finish(GuardReport report) {
  writeWhole(kReport, &report, sizeof report);
  ::_exit(0);
}

// The script's side of the second fork; reports a failed start through `failures`.
[[noreturn]] void becomeScript(const GuardedScript& script, int failures) {
  ::setpgid(0, 0);
  struct sigaction standard {};
  standard.sa_handler = SIG_DFL;
  for (int signal = 1; signal < NSIG; ++signal) ::sigaction(signal, &standard, nullptr);
  sigset_t none;
  sigemptyset(&none);
  ::sigprocmask(SIG_SETMASK, &none, nullptr);
  ::dup2(kOutput, STDOUT_FILENO);
  ::dup2(kError, STDERR_FILENO);
  if (script.workingDirectory == nullptr || ::chdir(script.workingDirectory) == 0)
    ::execve(script.executable, script.arguments, script.environment);
  int error = errno;
  writeWhole(failures, &error, sizeof error);
  ::_exit(127);
}

// Sends `signal` to every child of the guard and to the process group each leads. A child
// is never reaped by anyone else, so its id (and its group's) cannot belong to a stranger.
void signalChildren(int signal) {
  int file = ::open("/proc/thread-self/children", O_RDONLY | O_CLOEXEC);
  if (file < 0) return;
  char buffer[4096];
  pid_t pid = 0;
  for (;;) {
    ssize_t n = ::read(file, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    for (ssize_t i = 0; i < n; ++i) {
      if (buffer[i] >= '0' && buffer[i] <= '9') {
        pid = pid * 10 + (buffer[i] - '0');
      } else if (pid > 0) {
        ::kill(-pid, signal);
        ::kill(pid, signal);
        pid = 0;
      }
    }
  }
  if (pid > 0) {
    ::kill(-pid, signal);
    ::kill(pid, signal);
  }
  ::close(file);
}

[[noreturn]] void guard(const GuardedScript& script) {
  keepOnlyOurDescriptors(script);
  ::setpgid(0, 0);  // a terminal's Ctrl+C for the program does not reach the guard
  ::prctl(PR_SET_CHILD_SUBREAPER, 1);
  sigset_t all;
  sigfillset(&all);
  ::sigprocmask(SIG_SETMASK, &all, nullptr);
  sigset_t watched;
  sigemptyset(&watched);
  sigaddset(&watched, SIGCHLD);
  sigaddset(&watched, SIGTERM);
  sigaddset(&watched, SIGINT);
  sigaddset(&watched, SIGHUP);
  const int signals = ::signalfd(-1, &watched, SFD_CLOEXEC | SFD_NONBLOCK);

  int failures[2];
  if (::pipe2(failures, O_CLOEXEC) != 0) finish({GuardReport::notStarted, errno});
  const pid_t child = ::_Fork();
  if (child == 0) becomeScript(script, failures[1]);
  const int forkError = errno;
  ::close(kOutput);
  ::close(kError);
  ::close(failures[1]);
  if (child < 0) finish({GuardReport::notStarted, forkError});
  ::setpgid(child, child);
  int startError = 0;
  ssize_t n;
  while ((n = ::read(failures[0], &startError, sizeof startError)) < 0 && errno == EINTR) {
  }
  ::close(failures[0]);
  if (n == sizeof startError) {
    while (::waitpid(child, nullptr, 0) < 0 && errno == EINTR) {
    }
    finish({GuardReport::notStarted, startError});
  }

  GuardReport report;
  bool scriptEnded = false;
  bool stopping = false;  // ending what is left: SIGTERM sent
  bool killing = false;   // the grace is over: SIGKILL
  long long killAt = 0;
  bool controlOpen = true;
  auto endTree = [&] {
    const int signal = killing ? SIGKILL : SIGTERM;
    if (!scriptEnded) ::kill(-child, signal);  // the script is unreaped: its group is ours
    signalChildren(signal);
  };
  auto stop = [&] {
    if (stopping) return;
    stopping = true;
    killAt = nowMilliseconds() + static_cast<long long>(script.killGraceSeconds * 1000);
  };

  for (;;) {
    // Reap every child that has ended; the script's group gets the signal before the script
    // is reaped, while its id is still ours.
    for (;;) {
      siginfo_t ended{};
      if (::waitid(P_ALL, 0, &ended, WEXITED | WNOHANG | WNOWAIT) != 0) {
        if (errno == EINTR) continue;
        if (errno == ECHILD && scriptEnded) finish(report);
        break;
      }
      if (ended.si_pid == 0) break;
      if (ended.si_pid == child && !scriptEnded) {
        report = ended.si_code == CLD_EXITED ? GuardReport{GuardReport::exited, ended.si_status}
                                             : GuardReport{GuardReport::signalled, ended.si_status};
        stop();
        endTree();
        scriptEnded = true;
      }
      ::waitpid(ended.si_pid, nullptr, 0);
    }
    if (stopping && !killing && nowMilliseconds() >= killAt) killing = true;
    if (stopping) endTree();

    pollfd waits[2] = {{signals, POLLIN, 0}, {controlOpen ? kControl : -1, POLLIN, 0}};
    int timeout = -1;
    if (stopping && !killing) timeout = static_cast<int>(killAt - nowMilliseconds() + 1);
    if (timeout < -1) timeout = 0;
    if (signals < 0 && (timeout < 0 || timeout > 50)) timeout = 50;  // no signal descriptor: look again
    if (::poll(waits, 2, timeout) < 0 && errno != EINTR) {
      killing = true;
      stop();
    }
    if (waits[1].revents != 0) {
      char byte;
      ssize_t got = ::read(kControl, &byte, 1);
      if (got == 0 || (got < 0 && errno != EINTR && errno != EAGAIN)) {
        controlOpen = false;
        stop();
      }
    }
    if (waits[0].revents != 0) {
      signalfd_siginfo received{};
      while (::read(signals, &received, sizeof received) == sizeof received) {
        if (received.ssi_signo != SIGCHLD) stop();
      }
    }
  }
}

}  // namespace

pid_t startGuard(const GuardedScript& script) {
  const pid_t pid = ::_Fork();
  if (pid == 0) guard(script);
  return pid;
}

}  // namespace vesk
