#pragma once
// The processes of the system as /proc lists them: state, parent, process group and command
// line of each, for tests that check what became of the processes they started.
#include <sys/types.h>

#include <cstddef>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace vesk::testing {

struct ProcessEntry {
  pid_t pid = 0;
  std::string state;  // "Z" for a zombie
  pid_t parent = 0;
  pid_t group = 0;
  std::string command;  // the arguments, separated by spaces
};

inline std::vector<ProcessEntry> processTable() {
  std::vector<ProcessEntry> out;
  for (const auto& entry : std::filesystem::directory_iterator("/proc")) {
    std::ifstream stat(entry.path() / "stat");
    std::string line;
    if (!std::getline(stat, line)) continue;
    auto close = line.rfind(')');
    if (close == std::string::npos) continue;
    std::istringstream rest(line.substr(close + 2));
    ProcessEntry process;
    process.pid = static_cast<pid_t>(std::atol(entry.path().filename().c_str()));
    rest >> process.state >> process.parent >> process.group;
    std::ifstream arguments(entry.path() / "cmdline", std::ios::binary);
    std::getline(arguments, process.command, '\0');
    for (std::string argument; std::getline(arguments, argument, '\0');) process.command += " " + argument;
    out.push_back(process);
  }
  return out;
}

// The processes whose command line begins with `command` (not a shell's that only holds it).
inline std::vector<ProcessEntry> processesRunning(const std::string& command) {
  std::vector<ProcessEntry> out;
  for (auto& process : processTable())
    if (process.command.rfind(command, 0) == 0) out.push_back(std::move(process));
  return out;
}

// How many processes have `parent` as theirs, alive or not yet reaped.
inline std::size_t childrenOf(pid_t parent) {
  std::size_t count = 0;
  for (const auto& process : processTable())
    if (process.parent == parent) ++count;
  return count;
}

}  // namespace vesk::testing
