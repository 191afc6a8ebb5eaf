#pragma once
// Trash folders in the freedesktop.org layout, for tests:
// trashed items in files/, each with its entry in info/.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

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

// Makes `depth` folders named "d" under `top` (made where missing), each inside the one before
// and holding a file "f": deeper than a path can name, so it is made through the folders'
// descriptors, one open at a time. Returns the deepest folder's descriptor, which the caller
// closes; -1 when a folder could not be made.
inline int makeFolderChain(const std::filesystem::path& top, int depth) {
  std::filesystem::create_directories(top);
  int folder = ::open(top.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  for (int level = 0; level < depth && folder >= 0; ++level) {
    const int next = ::mkdirat(folder, "d", 0700) == 0 ? ::openat(folder, "d", O_RDONLY | O_DIRECTORY | O_CLOEXEC) : -1;
    ::close(folder);
    folder = next;
    const int file = folder >= 0 ? ::openat(folder, "f", O_WRONLY | O_CREAT | O_CLOEXEC, 0600) : -1;
    if (file < 0 && folder >= 0) ::close(folder);
    if (file < 0) return -1;
    ::close(file);
  }
  return folder;
}

}  // namespace vesk::testing
