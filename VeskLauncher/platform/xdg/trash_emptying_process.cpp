#include "platform/xdg/trash_emptying_process.hpp"

#include <fcntl.h>
#include <linux/close_range.h>
#include <poll.h>
#include <signal.h>
#include <sys/eventfd.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>

#include "platform/xdg/child_end_watch.hpp"
#include "platform/xdg/freedesktop_trash.hpp"
#include "platform/xdg/trash_mounts.hpp"

namespace vesk::xdg {

namespace {

using Clock = std::chrono::steady_clock;
using FolderIdentity = std::pair<dev_t, ino_t>;

// How often, in milliseconds, a wait for a child looks whether it is asked to stop, where the
// system gives no counter to be woken through.
constexpr int stopLooks = 200;

// A child tells that its file system answered at most this often, however many answers come:
// the parent need not wake for each of thousands of deletions a second. The parent allows this
// much on top of the silence, as the file system may have answered up to this long after the
// last word the parent heard.
constexpr Clock::duration answerWordsEvery = std::chrono::milliseconds(100);

// What a child tells, in records of a letter and its fields, each field ended by a NUL, which
// neither a file name nor a sentence holds:
//   'a'                                     the file system answered (a name looked at or deleted,
//                                           a batch of names read) since the last word
//   'f' device inode                        a trash folder was found there
//   'p' name reason mount-point unlisted    something stayed ("1" or "0" for a mount point)
std::size_t fieldsOf(char kind) { return kind == 'p' ? 4 : kind == 'f' ? 2 : 0; }

void writeAll(int to, const std::string& text) {
  for (std::size_t written = 0; written < text.size();) {
    const ssize_t n = ::write(to, text.data() + written, text.size() - written);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return;
    written += static_cast<std::size_t>(n);
  }
}

// The child's end of the pipe.
class Teller {
 public:
  explicit Teller(int to) : to_(to) {}
  void answered() {
    const auto now = Clock::now();
    if (told_ && now - lastWord_ < answerWordsEvery) return;
    writeAll(to_, std::string("a"));
    told_ = true;
    lastWord_ = now;
  }
  void found(const TrashFolder& folder) const {
    writeAll(to_, 'f' + std::to_string(folder.device) + '\0' + std::to_string(folder.inode) + '\0');
  }
  void left(const std::vector<TrashProblem>& problems) const {
    std::string told;
    for (const TrashProblem& problem : problems) {
      told += 'p' + problem.name + '\0' + problem.reason + '\0' + (problem.mountPoint ? "1" : "0") + '\0' +
              std::to_string(problem.unlisted) + '\0';
    }
    writeAll(to_, told);
  }

 private:
  int to_;
  bool told_ = false;  // that the file system answered, once at least
  Clock::time_point lastWord_;
};

// The parent's end: what a child has told so far.
struct Heard {
  std::vector<TrashProblem> problems;
  std::vector<FolderIdentity> folders;
  bool answered = false;  // anything at all came
  std::string pending;    // the start of a record not whole yet

  void take(std::string_view bytes) {
    answered = true;
    pending.append(bytes);
    std::size_t at = 0;
    for (;;) {
      if (at == pending.size()) break;
      const char kind = pending[at];
      std::vector<std::string> fields;
      std::size_t end = at + 1;
      while (fields.size() < fieldsOf(kind)) {
        const std::size_t nul = pending.find('\0', end);
        if (nul == std::string::npos) break;
        fields.push_back(pending.substr(end, nul - end));
        end = nul + 1;
      }
      if (fields.size() < fieldsOf(kind)) break;
      if (kind == 'f') {
        folders.emplace_back(static_cast<dev_t>(std::strtoull(fields[0].c_str(), nullptr, 10)),
                             static_cast<ino_t>(std::strtoull(fields[1].c_str(), nullptr, 10)));
      } else if (kind == 'p') {
        problems.push_back({std::move(fields[0]), std::move(fields[1]), fields[2] == "1",
                            static_cast<std::size_t>(std::strtoull(fields[3].c_str(), nullptr, 10))});
      }
      at = end;
    }
    pending.erase(0, at);
  }
};

struct Child {
  pid_t pid = -1;
  int from = -1;  // the pipe it tells through
};

// A child that runs `work` and ends, holding nothing of the application's but the pipe it
// tells through; the error's words where none could be started.
std::variant<Child, std::string> startChild(const std::function<void(Teller&)>& work) {
  int ends[2];
  if (::pipe2(ends, O_CLOEXEC) != 0) return std::string(std::strerror(errno));
  const pid_t pid = ::fork();
  if (pid == 0) {
    if (ends[1] != 3) ::dup2(ends[1], 3);  // the close below leaves 0, 1, 2 and this
    ::syscall(SYS_close_range, 4u, ~0u, 0u);
    ::signal(SIGPIPE, SIG_IGN);
    Teller tell(3);
    work(tell);
    ::_exit(0);
  }
  ::close(ends[1]);
  if (pid < 0) {
    const int error = errno;
    ::close(ends[0]);
    return std::string(std::strerror(error));
  }
  return Child{pid, ends[0]};
}

enum class Outcome {
  finished,  // the child ended and was reaped
  silent,    // it said nothing for the time allowed: killed, not waited for
  stopped,   // the emptying was asked to stop: killed, not waited for
};

// Reads what `child` tells until it ends, it is silent for `silence` (where given) or `stop`
// is asked. A child that is killed may be held in the kernel by its file system: it is not
// waited for here, and its process id stays its own until the caller has it reaped.
Outcome await(const Child& child, const std::stop_token& stop, std::optional<std::chrono::milliseconds> silence,
              Heard& heard) {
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
      const auto left =
          std::chrono::duration_cast<std::chrono::milliseconds>(lastWord + *silence + answerWordsEvery - Clock::now());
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
void emptyMountTrash(const std::filesystem::path& point, std::vector<FolderIdentity>& seen,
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
  const auto started = startChild([&point, &seen](Teller& tell) {
    for (const TrashFolder& folder : trashFoldersOn(point, ::getuid())) {
      tell.found(folder);
      if (std::find(seen.begin(), seen.end(), FolderIdentity{folder.device, folder.inode}) != seen.end()) continue;
      tell.left(emptyTrashFolder(folder.path, {}, {.answered = [&tell] { tell.answered(); }}));
    }
  });
  if (const auto* failed = std::get_if<std::string>(&started)) {
    children.ended(point);
    problems.push_back(notEmptied(point, *failed));
    return;
  }
  const Child& child = std::get<Child>(started);
  children.started(point, child.pid);
  Heard heard;
  const Outcome outcome = await(child, stop, silence, heard);
  if (outcome == Outcome::finished) {
    children.ended(point);
  } else {
    children.left(point);
  }
  seen.insert(seen.end(), heard.folders.begin(), heard.folders.end());
  problems.insert(problems.end(), std::make_move_iterator(heard.problems.begin()),
                  std::make_move_iterator(heard.problems.end()));
  if (outcome == Outcome::silent) {
    const auto seconds = std::to_string((silence.count() + 999) / 1000);
    problems.push_back(
        {"", heard.answered ? where + " stopped answering partway: nothing came for " + seconds +
                                  " seconds, so the rest of its Trash was left alone."
                            : where + " did not answer within " + seconds + " seconds, so its Trash was left alone."});
  }
}

}  // namespace

std::vector<TrashProblem> emptyHomeTrashApart(const std::filesystem::path& homeTrash, const std::stop_token& stop) {
  const auto started = startChild([&homeTrash](Teller& tell) {
    if (const auto home = homeTrashOf(homeTrash, ::getuid())) tell.left(emptyTrashFolder(home->path));
  });
  if (const auto* failed = std::get_if<std::string>(&started))
    return {{"", "The Trash could not be emptied: " + *failed}};
  const Child& child = std::get<Child>(started);
  Heard heard;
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
  std::vector<FolderIdentity> seen;
  for (const MountedFileSystem& system : mountsWithTrash(*fileSystems, noTrash)) {
    if (stop.stop_requested()) break;
    emptyMountTrash(system.point, seen, children, stop, silence, problems);
  }
  return problems;
}

}  // namespace vesk::xdg
