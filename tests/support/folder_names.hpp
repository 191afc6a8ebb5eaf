#pragma once
// The entries of a folder by name, sorted, for tests that check what a folder holds.
#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

namespace vesk::testing {

inline std::vector<std::string> namesIn(const std::filesystem::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) names.push_back(entry.path().filename());
  std::sort(names.begin(), names.end());
  return names;
}

}  // namespace vesk::testing
