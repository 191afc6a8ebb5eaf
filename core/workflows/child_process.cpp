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

#include "foundation/file_descriptor.hpp"
#include "workflows/script_guard.hpp"

extern char** environ;

namespace vesk {
namespace {

using Clock = std::chrono::steady_clock;

// A handle on the child that no other process can ever be reached through, even once its id
// is reused. The system call is made directly: the C library of Debian 12 declares
// pidfd_open in <sys/pidfd.h> without C linkage for C++, so the wrapper does not link there.
int openProcessHandle(pid_t pid) { return static_cast<int>(::syscall(SYS_pidfd_open, pid, 0)); }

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

// A string list as the NULL-terminated array of pointers exec takes; the strings stay owned
// by the list.
std::vector<char*> pointersTo(std::vector<std::string>& texts) {
  std::vector<char*> pointers;
  for (auto& text : texts) pointers.push_back(text.data());
  pointers.push_back(nullptr);
  return pointers;
}

// One started guard and its script, from the start to the result. It goes through four
// phases, one way only:
//   running   the script runs; its time-out and the cancellation are watched;
//   stopping  the guard was told to end the script (its time-out, a cancellation), and is
//             killed itself should it take longer than the grace and its own margin;
//   killed    the guard was killed; its exit is waited for without a limit;
//   ended     the guard has exited: nothing the script started is left.
// Output is read in every phase, and once more for a short while after the end.
class GuardedRun {
 public:
  GuardedRun(pid_t pid, Pipe out, Pipe err, Pipe report, Pipe control, const ChildProcessLimits& limits,
             const Cancellation* cancellation, double timeoutSeconds)
      : pid_(pid),
        // The guard stays unreaped until we are done with it, so its id cannot be handed to
        // another process meanwhile; the pidfd tells when it has exited, which it does only
        // once nothing the script started is left.
        pidfd_(openProcessHandle(pid)),
        report_(std::move(report.read)),
        control_(std::move(control.write)),
        limits_(limits),
        cancellation_(cancellation),
        cancelHandle_(cancellation ? cancellation->waitHandle() : -1),
        timeoutAt_(after(timeoutSeconds)) {
    // The guard's ends are closed here, so that the script's end reads as end-of-file.
    out.write.reset();
    err.write.reset();
    report.write.reset();
    control.read.reset();
    out_.fd = std::move(out.read);
    err_.fd = std::move(err.read);
    ::fcntl(out_.fd.get(), F_SETFL, O_NONBLOCK);
    ::fcntl(err_.fd.get(), F_SETFL, O_NONBLOCK);
  }

  // Runs the phases to the end, reaps the guard and collects the result.
  ScriptResult finish(const std::string& executable) {
    watch();
    siginfo_t info{};
    while (::waitid(P_PID, static_cast<id_t>(pid_), &info, WEXITED) != 0 && errno == EINTR) {
    }
    GuardReport report = readReport();
    if (report.kind == GuardReport::notStarted) return launchFailure(executable, report.value);
    drain();
    return result(report);
  }

 private:
  enum class Phase { running, stopping, killed, ended };

  // Until the guard has exited: reads output, and moves on a phase when its time comes.
  void watch() {
    while (phase_ != Phase::ended) {
      pollfd fds[4] = {{pidfd_.get(), POLLIN, 0},
                       {out_.open ? out_.fd.get() : -1, POLLIN, 0},
                       {err_.open ? err_.fd.get() : -1, POLLIN, 0},
                       {phase_ == Phase::running ? cancelHandle_ : -1, POLLIN, 0}};
      if (::poll(fds, 4, millisecondsToWait()) < 0 && errno != EINTR) {
        // Nothing can be waited for any more: the guard is killed and reaped.
        if (phase_ != Phase::killed) ::kill(pid_, SIGKILL);
        return;
      }
      if (fds[1].revents) out_.readAvailable(limits_.outputCap);
      if (fds[2].revents) err_.readAvailable(limits_.outputCap);
      if (guardExited(fds[0].revents)) {
        phase_ = Phase::ended;
      } else {
        step();
      }
    }
  }

  // The phase's next deadline; without a pidfd, or without a handle on the cancellation
  // while it matters, a look every 50 ms.
  int millisecondsToWait() const {
    int wait = phase_ == Phase::killed ? -1 : millisecondsUntil(phase_ == Phase::running ? timeoutAt_ : killAt_);
    bool polling = pidfd_.get() < 0 || (phase_ == Phase::running && cancellation_ && cancelHandle_ < 0);
    if (polling) wait = std::min(wait < 0 ? 50 : wait, 50);
    return wait;
  }

  bool guardExited(short pidfdEvents) const {
    if (pidfd_.get() >= 0) return (pidfdEvents & POLLIN) != 0;
    siginfo_t probe{};
    return ::waitid(P_PID, static_cast<id_t>(pid_), &probe, WEXITED | WNOHANG | WNOWAIT) == 0 && probe.si_pid == pid_;
  }

  void step() {
    auto now = Clock::now();
    if (phase_ == Phase::running && cancellation_ && cancellation_->isCancelled()) {
      cancelled_ = true;
      stopScript();
    } else if (phase_ == Phase::running && now >= timeoutAt_) {
      timedOut_ = true;
      stopScript();
    } else if (phase_ == Phase::stopping && now >= killAt_) {
      ::kill(pid_, SIGKILL);
      phase_ = Phase::killed;
    }
  }

  void stopScript() {
    control_.reset();  // end-of-file: the guard ends the script's processes
    killAt_ = after(limits_.killGraceSeconds + kGuardSeconds);
    phase_ = Phase::stopping;
  }

  // How the script ended, as the guard told it; a guard that was killed said nothing.
  GuardReport readReport() {
    GuardReport report{GuardReport::signalled, SIGKILL};
    ::fcntl(report_.get(), F_SETFL, O_NONBLOCK);
    if (::read(report_.get(), &report, sizeof report) != sizeof report) report = {GuardReport::signalled, SIGKILL};
    return report;
  }

  // Reads what is still in the pipes; whatever holds them open now is no process of the
  // script's, and gets a moment (the drain time).
  void drain() {
    auto drainUntil = after(limits_.drainSeconds);
    while (out_.open || err_.open) {
      int wait = millisecondsUntil(drainUntil);
      if (wait == 0) break;
      pollfd fds[2] = {{out_.open ? out_.fd.get() : -1, POLLIN, 0}, {err_.open ? err_.fd.get() : -1, POLLIN, 0}};
      if (::poll(fds, 2, wait) < 0 && errno != EINTR) break;
      if (fds[0].revents) out_.readAvailable(limits_.outputCap);
      if (fds[1].revents) err_.readAvailable(limits_.outputCap);
    }
  }

  ScriptResult result(const GuardReport& report) {
    ScriptResult result;
    result.stdout = std::move(out_.bytes);
    result.stderr = std::move(err_.bytes);
    result.exitCode = report.value;
    result.timedOut = timedOut_;
    result.cancelled = cancelled_;
    if (out_.cut || err_.cut) {
      if (!result.stderr.empty() && result.stderr.back() != '\n') result.stderr.push_back('\n');
      result.stderr += "The output was cut: only the first " + std::to_string(limits_.outputCap / (1024 * 1024)) +
                       " MiB of each stream were kept.";
    }
    return result;
  }

  const pid_t pid_;
  FileDescriptor pidfd_;
  FileDescriptor report_;   // the guard's report of the script's end
  FileDescriptor control_;  // closed to tell the guard to stop the script
  Stream out_, err_;
  const ChildProcessLimits& limits_;
  const Cancellation* cancellation_;
  const int cancelHandle_;
  const Clock::time_point timeoutAt_;
  Clock::time_point killAt_{};
  Phase phase_ = Phase::running;
  bool timedOut_ = false;
  bool cancelled_ = false;
};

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
  auto out = Pipe::make();
  auto err = Pipe::make();
  auto report = Pipe::make();
  auto control = Pipe::make();
  if (!out || !err || !report || !control) return launchFailure(executable, errno);

  std::vector<std::string> environmentTexts = environmentFor(environment);
  std::vector<char*> envp = pointersTo(environmentTexts);
  std::vector<std::string> argumentTexts{executable};
  argumentTexts.insert(argumentTexts.end(), arguments.begin(), arguments.end());
  std::vector<char*> argv = pointersTo(argumentTexts);
  GuardedScript plan;
  plan.executable = executable.c_str();
  plan.arguments = argv.data();
  plan.environment = envp.data();
  plan.workingDirectory = workingDirectory ? workingDirectory->c_str() : nullptr;
  plan.standardOutput = out->write.get();
  plan.standardError = err->write.get();
  plan.report = report->write.get();
  plan.control = control->read.get();
  plan.killGraceSeconds = limits.killGraceSeconds;
  const pid_t pid = startGuard(plan);
  if (pid < 0) return launchFailure(executable, errno);
  GuardedRun run(pid, std::move(*out), std::move(*err), std::move(*report), std::move(*control), limits, cancellation,
                 timeoutSeconds);
  return run.finish(executable);
}

}  // namespace vesk
