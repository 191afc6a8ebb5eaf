#pragma once
// The permission bits of a file or folder, as a test compares them with 0600 or 0700.
#include <sys/stat.h>

#include <filesystem>

namespace vesk::testing {

inline mode_t modeOf(const std::filesystem::path& path) {
  struct stat info {};
  ::stat(path.c_str(), &info);
  return info.st_mode & 07777;
}

}  // namespace vesk::testing
