#include "workflows/child_process.hpp"

#include <cerrno>
#include <chrono>
#include <cmath>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include "workflows/script_guard.hpp"

extern char** environ;

namespace vesk {
namespace {

using Clock = std::chrono::steady_clock;

// A handle on the child that no other process can ever be reached through, even once its id
// is reused. The system call is made directly: the C library of Debian 12 declares
// pidfd_open in <sys/pidfd.h> without C linkage for C++, so the wrapper does not link there.
int openProcessHandle(pid_t pid) { return static_cast<int>(::syscall(SYS_pidfd_open, pid, 0)); }

class FileDescriptor {
 public:
  FileDescriptor() = default;
  explicit FileDescriptor(int fd) : fd_(fd) {}
  ~FileDescriptor() { reset(); }
  FileDescriptor(const FileDescriptor&) = delete;
  FileDescriptor& operator=(const FileDescriptor&) = delete;
  FileDescriptor(FileDescriptor&& other) noexcept : fd_(other.fd_) { other.fd_ = -1; }
  FileDescriptor& operator=(FileDescriptor&& other) noexcept {
    if (this != &other) {
      reset();
      fd_ = other.fd_;
      other.fd_ = -1;
    }
    return *this;
  }
  int get() const { return fd_; }
  void reset() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
  }

 private:
  int fd_ = -1;
};

struct Pipe {
  FileDescriptor read, write;
  static std::optional<Pipe> make() {
    int fds[2];
    if (::pipe2(fds, O_CLOEXEC) != 0) return std::nullopt;
    Pipe p;
    p.read = FileDescriptor(fds[0]);
    p.write = FileDescriptor(fds[1]);
    return p;
  }
};

// One output stream of the child, read until end-of-file, kept up to the cap.
struct Stream {
  FileDescriptor fd;
  std::string bytes;
  bool open = true;
  bool cut = false;

  void readAvailable(std::size_t cap) {
    char buffer[65536];
    ssize_t n = ::read(fd.get(), buffer, sizeof buffer);
    if (n > 0) {
      std::size_t room = bytes.size() < cap ? cap - bytes.size() : 0;
      std::size_t keep = std::min(room, static_cast<std::size_t>(n));
      bytes.append(buffer, keep);
      if (keep < static_cast<std::size_t>(n)) cut = true;
    } else if (n == 0 || (errno != EINTR && errno != EAGAIN)) {
      open = false;
      fd.reset();
    }
  }
};

std::vector<std::string> environmentFor(const std::map<std::string, std::string>& additions) {
  std::map<std::string, std::string> merged;
  for (char** entry = environ; entry != nullptr && *entry != nullptr; ++entry) {
    std::string_view text(*entry);
    auto equals = text.find('=');
    if (equals == std::string_view::npos) continue;
    merged[std::string(text.substr(0, equals))] = std::string(text.substr(equals + 1));
  }
  merged["PATH"] = kScriptSearchPath;
  for (const auto& [name, value] : additions) merged[name] = value;
  std::vector<std::string> out;
  out.reserve(merged.size());
  for (const auto& [name, value] : merged) out.push_back(name + "=" + value);
  return out;
}

// How long past its own grace the guard may take to end the script before it is killed
// itself (a process stuck in the kernel can outlast SIGKILL).
constexpr double kGuardSeconds = 3.0;

int millisecondsUntil(Clock::time_point deadline) {
  auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
  if (left <= 0) return 0;
  return static_cast<int>(std::min<long long>(left + 1, 60'000));
}

Clock::time_point after(double seconds) {
  if (!std::isfinite(seconds) || seconds > 1e7) seconds = 1e7;
  if (seconds < 0) seconds = 0;
  return Clock::now() + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
}

ScriptResult launchFailure(const std::string& executable, int error) {
  ScriptResult result;
  result.exitCode = -1;
  result.stderr = "Could not run " + executable + ": " + std::strerror(error);
  return result;
}

}  // namespace

ScriptResult execute(const std::string& executable, const std::vector<std::string>& arguments,
                     const std::map<std::string, std::string>& environment,
                     const std::optional<std::filesystem::path>& workingDirectory, double timeoutSeconds,
                     const ChildProcessLimits& limits, const Cancellation* cancellation) {
  if (cancellation && cancellation->isCancelled()) {
    ScriptResult result;
    result.exitCode = -1;
    result.cancelled = true;
    return result;
  }
  auto outPipe = Pipe::make();
  auto errPipe = Pipe::make();
  if (!outPipe || !errPipe) return launchFailure(executable, errno);

  std::vector<std::string> environmentTexts = environmentFor(environment);
  std::vector<char*> envp;
  for (auto& entry : environmentTexts) envp.push_back(entry.data());
  envp.push_back(nullptr);
  std::vector<std::string> argumentTexts;
  argumentTexts.push_back(executable);
  argumentTexts.insert(argumentTexts.end(), arguments.begin(), arguments.end());
  std::vector<char*> argv;
  for (auto& argument : argumentTexts) argv.push_back(argument.data());
  argv.push_back(nullptr);

  auto reportPipe = Pipe::make();
  auto controlPipe = Pipe::make();
  if (!reportPipe || !controlPipe) return launchFailure(executable, errno);
  GuardedScript plan;
  plan.executable = executable.c_str();
  plan.arguments = argv.data();
  plan.environment = envp.data();
  plan.workingDirectory = workingDirectory ? workingDirectory->c_str() : nullptr;
  plan.standardOutput = outPipe->write.get();
  plan.standardError = errPipe->write.get();
  plan.report = reportPipe->write.get();
  plan.control = controlPipe->read.get();
  plan.killGraceSeconds = limits.killGraceSeconds;
  const pid_t pid = startGuard(plan);
  if (pid < 0) return launchFailure(executable, errno);

  // The guard stays unreaped until we are done with it, so its id cannot be handed to
  // another process meanwhile; the pidfd tells when it has exited, which it does only once
  // nothing the script started is left.
  FileDescriptor pidfd(openProcessHandle(pid));
  outPipe->write.reset();
  errPipe->write.reset();
  reportPipe->write.reset();
  controlPipe->read.reset();

  Stream out;
  out.fd = std::move(outPipe->read);
  Stream err;
  err.fd = std::move(errPipe->read);
  ::fcntl(out.fd.get(), F_SETFL, O_NONBLOCK);
  ::fcntl(err.fd.get(), F_SETFL, O_NONBLOCK);

  bool timedOut = false;
  bool cancelled = false;
  bool terminating = false;  // the guard was told to stop the script
  bool killed = false;       // the guard itself was killed, past its own grace
  bool exited = false;
  auto timeoutAt = after(timeoutSeconds);
  Clock::time_point killAt{};
  const int cancelHandle = cancellation ? cancellation->waitHandle() : -1;
  auto terminate = [&] {
    terminating = true;
    controlPipe->write.reset();  // end-of-file: the guard ends the script's processes
    killAt = after(limits.killGraceSeconds + kGuardSeconds);
  };

  while (!exited) {
    Clock::time_point next = terminating ? killAt : timeoutAt;
    pollfd fds[4] = {{pidfd.get(), POLLIN, 0},
                     {out.open ? out.fd.get() : -1, POLLIN, 0},
                     {err.open ? err.fd.get() : -1, POLLIN, 0},
                     {terminating ? -1 : cancelHandle, POLLIN, 0}};
    int wait = (terminating && killed) ? -1 : millisecondsUntil(next);
    if (pidfd.get() < 0) wait = std::min(wait < 0 ? 50 : wait, 50);  // no pidfd: poll the child
    if (cancellation && cancelHandle < 0 && !terminating) wait = std::min(wait < 0 ? 50 : wait, 50);
    int ready = ::poll(fds, 4, wait);
    if (ready < 0 && errno != EINTR) break;
    if (fds[1].revents) out.readAvailable(limits.outputCap);
    if (fds[2].revents) err.readAvailable(limits.outputCap);
    if (pidfd.get() >= 0) {
      exited = (fds[0].revents & POLLIN) != 0;
    } else {
      siginfo_t probe{};
      exited = ::waitid(P_PID, static_cast<id_t>(pid), &probe, WEXITED | WNOHANG | WNOWAIT) == 0 && probe.si_pid == pid;
    }
    if (exited) break;
    auto now = Clock::now();
    if (!terminating && cancellation && cancellation->isCancelled()) {
      cancelled = true;
      terminate();
    } else if (!terminating && now >= timeoutAt) {
      timedOut = true;
      terminate();
    } else if (terminating && !killed && now >= killAt) {
      killed = true;
      ::kill(pid, SIGKILL);
    }
  }
  if (!exited && !killed) ::kill(pid, SIGKILL);  // poll failed: nothing is waited for any more

  siginfo_t info{};
  while (::waitid(P_PID, static_cast<id_t>(pid), &info, WEXITED) != 0 && errno == EINTR) {
  }
  GuardReport report{GuardReport::signalled, SIGKILL};  // a guard that was killed said nothing
  ::fcntl(reportPipe->read.get(), F_SETFL, O_NONBLOCK);
  if (::read(reportPipe->read.get(), &report, sizeof report) != sizeof report)
    report = {GuardReport::signalled, SIGKILL};
  if (report.kind == GuardReport::notStarted) return launchFailure(executable, report.value);

  // Read what is still in the pipes; whatever holds them open now is no process of the
  // script's, and gets a second.
  auto drainUntil = after(limits.drainSeconds);
  while (out.open || err.open) {
    int wait = millisecondsUntil(drainUntil);
    if (wait == 0) break;
    pollfd fds[2] = {{out.open ? out.fd.get() : -1, POLLIN, 0}, {err.open ? err.fd.get() : -1, POLLIN, 0}};
    int ready = ::poll(fds, 2, wait);
    if (ready < 0 && errno != EINTR) break;
    if (fds[0].revents) out.readAvailable(limits.outputCap);
    if (fds[1].revents) err.readAvailable(limits.outputCap);
  }

  ScriptResult result;
  result.stdout = std::move(out.bytes);
  result.stderr = std::move(err.bytes);
  result.exitCode = report.value;
  result.timedOut = timedOut;
  result.cancelled = cancelled;
  if (out.cut || err.cut) {
    if (!result.stderr.empty() && result.stderr.back() != '\n') result.stderr.push_back('\n');
    result.stderr += "The output was cut: only the first " + std::to_string(limits.outputCap / (1024 * 1024)) +
                     " MiB of each stream were kept.";
  }
  return result;
}

}  // namespace vesk
