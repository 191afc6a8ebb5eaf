#pragma once
// The processes of the system as /proc lists them: state, parent and process group of each,
// for tests that check what became of the processes they started.
#include <sys/types.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace vesk::testing {

struct ProcessEntry {
  std::string state;  // "Z" for a zombie
  pid_t parent = 0;
  pid_t group = 0;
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
    rest >> process.state >> process.parent >> process.group;
    out.push_back(process);
  }
  return out;
}

}  // namespace vesk::testing
