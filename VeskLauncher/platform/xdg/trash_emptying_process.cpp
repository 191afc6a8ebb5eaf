#include "platform/xdg/trash_emptying_process.hpp"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/eventfd.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <utility>
#include <variant>

#include "platform/xdg/child_end_watch.hpp"
#include "platform/xdg/trash_child_reports.hpp"
#include "platform/xdg/trash_emptying_child.hpp"
#include "platform/xdg/trash_mounts.hpp"

namespace vesk::xdg {

namespace {

using Clock = std::chrono::steady_clock;

// How often, in milliseconds, a wait for a child looks whether it is asked to stop, where the
// system gives no counter to be woken through.
constexpr int stopLooks = 200;

struct Child {
  pid_t pid = -1;
  int from = -1;  // the pipe it tells through
};

// What a child is started with, all made before it is started: between the process's copy and
// its becoming the program, only the C library's own steps run (no allocation, no lock).
class ChildStart {
 public:
  explicit ChildStart(const TrashChildTask& task) : arguments_(trashChildArguments(task)) {
    arguments_.insert(arguments_.begin(), std::string(kChildName));
    for (std::string& argument : arguments_) argv_.push_back(argument.data());
    argv_.push_back(nullptr);
    ::posix_spawn_file_actions_init(&actions_);
    ::posix_spawnattr_init(&attributes_);
    // A program of its own: every signal as a new program has it (SIGPIPE it ignores itself),
    // none blocked whatever the starting thread blocks.
    sigset_t none, all;
    sigemptyset(&none);
    sigfillset(&all);
    ::posix_spawnattr_setsigmask(&attributes_, &none);
    ::posix_spawnattr_setsigdefault(&attributes_, &all);
    ::posix_spawnattr_setflags(&attributes_, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
  }
  ~ChildStart() {
    ::posix_spawn_file_actions_destroy(&actions_);
    ::posix_spawnattr_destroy(&attributes_);
  }
  ChildStart(const ChildStart&) = delete;
  ChildStart& operator=(const ChildStart&) = delete;

  // Started, holding nothing of the application's but standard input, output and error and the
  // pipe's end `to`, as descriptor 3; the system's error number where not.
  int start(int to, pid_t& pid) {
    if (const int failed = ::posix_spawn_file_actions_adddup2(&actions_, to, 3)) return failed;
    if (const int failed = ::posix_spawn_file_actions_addclosefrom_np(&actions_, 4)) return failed;
    // This same executable, even where the file at its path was replaced since it started.
    return ::posix_spawn(&pid, "/proc/self/exe", &actions_, &attributes_, argv_.data(), environ);
  }

 private:
  // What the process lists show for a child.
  static constexpr std::string_view kChildName = "VeskLauncher (emptying the Trash)";

  std::vector<std::string> arguments_;
  std::vector<char*> argv_;
  posix_spawn_file_actions_t actions_;
  posix_spawnattr_t attributes_;
};

// A child, this program started afresh, that does `task` and ends, holding nothing of the
// application's but the pipe it tells through; the error's words where none could be started.
std::variant<Child, std::string> startChild(const TrashChildTask& task) {
  ChildStart start(task);
  int ends[2];
  if (::pipe2(ends, O_CLOEXEC) != 0) return std::string(std::strerror(errno));
  pid_t pid = -1;
  const int failed = start.start(ends[1], pid);
  ::close(ends[1]);
  if (failed != 0) {
    ::close(ends[0]);
    return std::string(std::strerror(failed));
  }
  return Child{pid, ends[0]};
}

enum class Outcome {
  finished,  // the child ended and was reaped
  silent,    // it said nothing for the time allowed: killed, not waited for
  stopped,   // the emptying was asked to stop: killed, not waited for
};

// Reads what `child` tells until it ends, it is silent for `silence` (where given; counted from
// its word that it has started, which it has kTrashChildStartLimit to say) or `stop` is asked. A child that is killed
// may be held in the kernel by its file system: it is not waited for here, and its process id stays its own until the
// caller has it reaped.
Outcome await(const Child& child, const std::stop_token& stop, std::optional<std::chrono::milliseconds> silence,
              TrashChildHeard& heard) {
  const int woken = ::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
  const std::stop_callback wake(stop, [woken] {
    const std::uint64_t one = 1;
    if (woken >= 0 && ::write(woken, &one, sizeof one) < 0) return;  // a counter that is full wakes already
  });
  auto outcome = Outcome::finished;
  auto lastWord = Clock::now();
  for (;;) {
    if (stop.stop_requested()) {
      outcome = Outcome::stopped;
      break;
    }
    int wait = -1;
    if (silence) {
      const auto until = heard.started ? lastWord + *silence + kAnswerWordsEvery : lastWord + kTrashChildStartLimit;
      const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(until - Clock::now());
      if (left.count() <= 0) {
        outcome = Outcome::silent;
        break;
      }
      wait = static_cast<int>(left.count()) + 1;
    }
    // Without a counter to wake it, the wait looks at the stop a few times a second.
    if (woken < 0) wait = wait < 0 ? stopLooks : std::min(wait, stopLooks);
    pollfd ready[] = {{child.from, POLLIN, 0}, {woken, POLLIN, 0}};
    if (::poll(ready, woken < 0 ? 1 : 2, wait) <= 0 || ready[0].revents == 0) continue;
    char buffer[4096];
    const ssize_t n = ::read(child.from, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;  // it has ended, or will at once
    heard.take(std::string_view(buffer, static_cast<std::size_t>(n)));
    lastWord = Clock::now();
  }
  ::close(child.from);
  if (woken >= 0) ::close(woken);
  if (outcome == Outcome::finished) {
    while (::waitpid(child.pid, nullptr, 0) < 0 && errno == EINTR) {
    }
  } else {
    ::kill(child.pid, SIGKILL);
  }
  return outcome;
}

TrashProblem notEmptied(const std::filesystem::path& point, const std::string& why) {
  return {"", "The Trash on " + point.string() + " could not be emptied: " + why};
}

// The Trash of the file system at `point` emptied by a child of its own; the trash folders it
// found are added to `seen`, and one already there is not emptied again.
void emptyMountTrash(const std::filesystem::path& point, std::vector<TrashFolderIdentity>& seen,
                     MountTrashChildren& children, const std::stop_token& stop, std::chrono::milliseconds silence,
                     std::vector<TrashProblem>& problems) {
  const std::string where = "The file system at " + point.string();
  switch (children.claim(point)) {
    case MountTrashChildren::Claim::taken: break;
    case MountTrashChildren::Claim::stillAtWork:
      problems.push_back({"", where + " is still having its Trash emptied by an earlier Empty Trash."});
      return;
    case MountTrashChildren::Claim::notAnswering:
      problems.push_back({"", where + " has not answered since an earlier Empty Trash, so its Trash was left alone."});
      return;
  }
  const auto started = startChild({.kind = TrashChildTask::Kind::mount, .place = point, .emptied = seen});
  if (const auto* failed = std::get_if<std::string>(&started)) {
    children.ended(point);
    problems.push_back(notEmptied(point, *failed));
    return;
  }
  const Child& child = std::get<Child>(started);
  children.started(point, child.pid);
  TrashChildHeard heard;
  const Outcome outcome = await(child, stop, silence, heard);
  if (outcome == Outcome::finished) {
    children.ended(point);
  } else {
    children.left(point);
  }
  seen.insert(seen.end(), heard.folders.begin(), heard.folders.end());
  problems.insert(problems.end(), std::make_move_iterator(heard.problems.begin()),
                  std::make_move_iterator(heard.problems.end()));
  if (outcome == Outcome::silent && !heard.started) {
    problems.push_back(notEmptied(
        point, "its emptying did not start within " + std::to_string(kTrashChildStartLimit.count()) + " seconds"));
  } else if (outcome == Outcome::silent) {
    const auto seconds = std::to_string((silence.count() + 999) / 1000);
    problems.push_back(
        {"", heard.answered ? where + " stopped answering partway: nothing came for " + seconds +
                                  " seconds, so the rest of its Trash was left alone."
                            : where + " did not answer within " + seconds + " seconds, so its Trash was left alone."});
  }
}

}  // namespace

std::vector<TrashProblem> emptyHomeTrashApart(const std::filesystem::path& homeTrash, const std::stop_token& stop) {
  const auto started = startChild({.kind = TrashChildTask::Kind::home, .place = homeTrash});
  if (const auto* failed = std::get_if<std::string>(&started))
    return {{"", "The Trash could not be emptied: " + *failed}};
  const Child& child = std::get<Child>(started);
  TrashChildHeard heard;
  if (await(child, stop, std::nullopt, heard) != Outcome::finished)
    watchChildEnd(child.pid, [pid = child.pid] { ::waitpid(pid, nullptr, WNOHANG); });
  return std::move(heard.problems);
}

std::vector<TrashProblem> emptyMountTrashesApart(const std::optional<std::vector<MountedFileSystem>>& fileSystems,
                                                 const std::set<std::filesystem::path>& noTrash,
                                                 MountTrashChildren& children, const std::stop_token& stop,
                                                 std::chrono::milliseconds silence) {
  if (!fileSystems) {
    return {{"", "The Trash on other drives was left alone: the list of mounted file systems could not be read."}};
  }
  std::vector<TrashProblem> problems;
  std::vector<TrashFolderIdentity> seen;
  for (const MountedFileSystem& system : mountsWithTrash(*fileSystems, noTrash)) {
    if (stop.stop_requested()) break;
    emptyMountTrash(system.point, seen, children, stop, silence, problems);
  }
  return problems;
}

}  // namespace vesk::xdg
