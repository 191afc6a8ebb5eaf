#include "platform/hidden_terminal_prompts.hpp"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <exception>
#include <fstream>
#include <memory>
#include <sstream>
#include <string_view>

namespace vesk {

namespace {

constexpr std::string_view kIndexField = "tty-index:";

// The target of a /proc link; empty when it cannot be read.
std::string linkTarget(const std::string& link) {
  char target[256];
  const ssize_t length = ::readlink(link.c_str(), target, sizeof target);
  return length > 0 && static_cast<std::size_t>(length) < sizeof target ? std::string(target, length) : std::string();
}

// The number of the pseudo-terminal an open /dev/ptmx stands for, from its fdinfo; -1 when
// it does not say.
long terminalIndex(const std::string& fdinfo) {
  std::ifstream file(fdinfo);
  for (std::string line; std::getline(file, line);) {
    if (line.compare(0, kIndexField.size(), kIndexField) != 0) continue;
    try {
      return std::stol(line.substr(kIndexField.size()));
    } catch (const std::exception&) {
      return -1;
    }
  }
  return -1;
}

}  // namespace

ProcessIdentity processIdentity(pid_t pid) {
  if (pid <= 0) return {};
  std::ifstream file("/proc/" + std::to_string(pid) + "/stat");
  std::string stat;
  if (!std::getline(file, stat)) return {};
  // The name in parentheses may hold spaces and parentheses of its own: the fields after it are
  // counted from its last ")". The state is the third field, the start time the 22nd.
  const std::size_t nameEnd = stat.rfind(')');
  if (nameEnd == std::string::npos) return {};
  std::istringstream fields(stat.substr(nameEnd + 1));
  std::string field;
  for (int number = 3; number < 22; ++number) fields >> field;
  std::uint64_t started = 0;
  if (!(fields >> started)) return {};
  return ProcessIdentity{pid, started};
}

bool readsHiddenLine(const termios& settings) { return !(settings.c_lflag & ECHO) && (settings.c_lflag & ICANON); }

std::vector<std::string> pseudoTerminalsHeldBy(pid_t pid) {
  if (pid <= 0) return {};
  const std::string process = "/proc/" + std::to_string(pid);
  struct stat owner {};
  if (::stat(process.c_str(), &owner) != 0 || owner.st_uid != ::getuid()) return {};
  std::unique_ptr<DIR, decltype(&::closedir)> descriptors(::opendir((process + "/fd").c_str()), &::closedir);
  if (!descriptors) return {};
  std::vector<std::string> terminals;
  while (const dirent* entry = ::readdir(descriptors.get())) {
    if (entry->d_name[0] == '.') continue;
    const std::string target = linkTarget(process + "/fd/" + entry->d_name);
    if (target != "/dev/ptmx" && target != "/dev/pts/ptmx") continue;
    const long index = terminalIndex(process + "/fdinfo/" + entry->d_name);
    if (index >= 0) terminals.push_back("/dev/pts/" + std::to_string(index));
  }
  return terminals;
}

bool anyReadsHiddenLine(const std::vector<std::string>& terminals) {
  for (const std::string& terminal : terminals) {
    const int fd = ::open(terminal.c_str(), O_RDONLY | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) continue;
    termios settings{};
    const bool read = ::tcgetattr(fd, &settings) == 0;
    ::close(fd);
    if (read && readsHiddenLine(settings)) return true;
  }
  return false;
}

}  // namespace vesk
