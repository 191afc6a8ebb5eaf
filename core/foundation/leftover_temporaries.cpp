/*
 * Collects matching names from the file's folder, then checks and deletes them relative to the
 * open folder, skipping entries that fail.
 */
#include "foundation/leftover_temporaries.hpp"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "foundation/json_file_store.hpp"

namespace vesk {

std::size_t removeLeftoverTemporaries(const std::filesystem::path& file) {
  DIR* folder = ::opendir(file.parent_path().c_str());
  if (folder == nullptr) return 0;
  std::vector<std::string> found;
  while (const dirent* entry = ::readdir(folder)) {
    // Names are copied because readdir may reuse its entry; deletion waits until the listing is
    // finished.
    if (store_detail::isTemporaryName(file, entry->d_name)) found.emplace_back(entry->d_name);
  }
  std::size_t removed = 0;
  int fd = ::dirfd(folder);
  for (const std::string& name : found) {
    struct stat info {};
    // Examines a link itself, so it fails the regular-file test.
    if (::fstatat(fd, name.c_str(), &info, AT_SYMLINK_NOFOLLOW) != 0) continue;
    if (!S_ISREG(info.st_mode) || info.st_uid != ::geteuid()) continue;
    if (::unlinkat(fd, name.c_str(), 0) == 0) ++removed;
  }
  ::closedir(folder);
  return removed;
}

}  // namespace vesk
