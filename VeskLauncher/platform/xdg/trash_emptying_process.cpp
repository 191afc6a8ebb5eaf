#include "platform/xdg/trash_emptying_process.hpp"

#include <fcntl.h>
#include <linux/close_range.h>
#include <signal.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>

#include "platform/xdg/freedesktop_trash.hpp"

namespace vesk::xdg {

namespace {

// The child hands each problem back as its name, its reason, "1" or "0" for a mount point and
// the count it stands for, each ended by a NUL, which neither a file name nor a sentence holds.
void writeAll(int to, const std::string& text) {
  for (std::size_t written = 0; written < text.size();) {
    const ssize_t n = ::write(to, text.data() + written, text.size() - written);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return;
    written += static_cast<std::size_t>(n);
  }
}

std::vector<TrashProblem> problemsIn(const std::string& told) {
  std::vector<TrashProblem> out;
  std::vector<std::string> fields;
  for (std::size_t at = 0, end; (end = told.find('\0', at)) != std::string::npos; at = end + 1) {
    fields.push_back(told.substr(at, end - at));
    if (fields.size() == 4) {
      out.push_back({std::move(fields[0]), std::move(fields[1]), fields[2] == "1",
                     static_cast<std::size_t>(std::strtoull(fields[3].c_str(), nullptr, 10))});
      fields.clear();
    }
  }
  return out;
}

class ListedMounts final : public MountTable {
 public:
  explicit ListedMounts(const std::optional<std::vector<MountedFileSystem>>& systems) : systems_(systems) {}
  std::optional<std::vector<MountedFileSystem>> fileSystems() const override { return systems_; }

 private:
  const std::optional<std::vector<MountedFileSystem>>& systems_;
};

// In the child: nothing of the application's but the pipe, then the emptying, then its end.
[[noreturn]] void emptyInChild(int pipe, const std::filesystem::path& homeTrash,
                               const std::optional<std::vector<MountedFileSystem>>& fileSystems) {
  if (pipe != 3) {
    ::dup2(pipe, 3);  // the close below leaves 0, 1, 2 and this
  }
  ::syscall(SYS_close_range, 4u, ~0u, 0u);
  ::signal(SIGPIPE, SIG_IGN);
  std::string told;
  for (const TrashProblem& problem : emptyEveryTrash(homeTrash, ListedMounts(fileSystems))) {
    told += problem.name + '\0' + problem.reason + '\0' + (problem.mountPoint ? "1" : "0") + '\0' +
            std::to_string(problem.unlisted) + '\0';
  }
  writeAll(3, told);
  ::_exit(0);
}

}  // namespace

std::vector<TrashProblem> emptyEveryTrashApart(const std::filesystem::path& homeTrash,
                                               const std::optional<std::vector<MountedFileSystem>>& fileSystems,
                                               const std::stop_token& stop) {
  int ends[2];
  if (::pipe2(ends, O_CLOEXEC) != 0)
    return {{"", std::string("The Trash could not be emptied: ") + std::strerror(errno)}};
  const pid_t child = ::fork();
  if (child == 0) {
    ::close(ends[0]);
    emptyInChild(ends[1], homeTrash, fileSystems);
  }
  ::close(ends[1]);
  if (child < 0) {
    const int error = errno;
    ::close(ends[0]);
    return {{"", std::string("The Trash could not be emptied: ") + std::strerror(error)}};
  }
  std::string told;
  {
    // Until the child is reaped below, its process id is its own.
    const std::stop_callback killed(stop, [child] { ::kill(child, SIGKILL); });
    char buffer[4096];
    for (ssize_t n; (n = ::read(ends[0], buffer, sizeof buffer)) != 0;) {
      if (n < 0 && errno == EINTR) continue;
      if (n < 0) break;
      told.append(buffer, static_cast<std::size_t>(n));
    }
  }
  ::close(ends[0]);
  while (::waitpid(child, nullptr, 0) < 0 && errno == EINTR) {
  }
  return problemsIn(told);
}

}  // namespace vesk::xdg
