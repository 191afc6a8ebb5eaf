#pragma once
// When the desktop last saw each recently used file: the freedesktop recently-used list
// (recently-used.xbel), read with GLib. Any thread; one reader per thread.
#include <cstdint>
#include <string>
#include <unordered_map>

namespace vesk::fileindex {

class RecentFiles {
 public:
  explicit RecentFiles(std::string listPath) : listPath_(std::move(listPath)) {}

  // ${XDG_DATA_HOME:-~/.local/share}/recently-used.xbel
  static std::string defaultListPath();

  // Reads the list again when its modification time changed since the last read; true when
  // it did. A missing or unreadable list counts as empty.
  bool refresh();

  // The later of the visited and modified times of a local file on the list (nanoseconds
  // since 1970), or 0 when it is not listed.
  std::int64_t lastUse(const std::string& path) const;
  const std::unordered_map<std::string, std::int64_t>& entries() const { return lastUse_; }

 private:
  std::string listPath_;
  std::int64_t readModificationTime_ = -1;
  std::unordered_map<std::string, std::int64_t> lastUse_;
};

}  // namespace vesk::fileindex
