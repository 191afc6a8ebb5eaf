#pragma once
// Trash folders in the freedesktop.org layout, for tests:
// trashed items in files/, each with its entry in info/.
#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "support/file_bytes.hpp"

namespace vesk::testing {

// Puts a file `name` holding `text` into the trash folder, with its entry; returns the file.
inline std::filesystem::path trashFile(const std::filesystem::path& trash, const std::string& name,
                                       const std::string& text = "trashed") {
  std::filesystem::create_directories(trash / "files");
  std::filesystem::create_directories(trash / "info");
  put(trash / "files" / name, text);
  put(trash / "info" / (name + ".trashinfo"),
      "[Trash Info]\nPath=/home/ada/" + name + "\nDeletionDate=2026-12-16T10:00:00\n");
  return trash / "files" / name;
}

// The names in a folder of the trash ("files", "info"), sorted; none where it is missing.
inline std::vector<std::string> namesIn(const std::filesystem::path& trash, const std::string& folder) {
  std::vector<std::string> names;
  std::error_code missing;
  for (const auto& entry : std::filesystem::directory_iterator(trash / folder, missing))
    names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

}  // namespace vesk::testing
