/*
 * Keeps a map from local path to last use, filled by refresh from the list file and read by
 * lastUse. The file's modification time guards the reload, so lastUse answers from the latest
 * refresh and gives 0 for every path before the first one.
 */
#include "platform/file_index/recent_files.hpp"

#include <glib.h>
#include <sys/stat.h>

#include <cstdlib>

namespace vesk::fileindex {

namespace {

std::int64_t nanoseconds(GDateTime* time) {
  if (!time) return 0;
  return static_cast<std::int64_t>(g_date_time_to_unix(time)) * 1'000'000'000 +
         static_cast<std::int64_t>(g_date_time_get_microsecond(time)) * 1'000;
}

}  // namespace

std::string RecentFiles::defaultListPath() {
  const char* dataHome = std::getenv("XDG_DATA_HOME");
  if (dataHome && dataHome[0] == '/') return std::string(dataHome) + "/recently-used.xbel";
  const char* home = std::getenv("HOME");
  return std::string(home ? home : "") + "/.local/share/recently-used.xbel";
}

bool RecentFiles::refresh() {
  struct stat info {};
  // Taken before the load, so a write that lands in between leaves a newer time for the next
  // refresh to notice. A failed stat gives 0, which differs from the initial -1, so the first
  // refresh returns true even then.
  const std::int64_t modified =
      ::stat(listPath_.c_str(), &info) == 0
          ? static_cast<std::int64_t>(info.st_mtim.tv_sec) * 1'000'000'000 + info.st_mtim.tv_nsec
          : 0;
  if (modified == readModificationTime_) return false;
  readModificationTime_ = modified;
  lastUse_.clear();
  if (modified == 0) return true;
  GBookmarkFile* list = g_bookmark_file_new();
  if (g_bookmark_file_load_from_file(list, listPath_.c_str(), nullptr)) {
    gsize count = 0;
    gchar** uris = g_bookmark_file_get_uris(list, &count);
    for (gsize i = 0; i < count; ++i) {
      gchar* path = g_filename_from_uri(uris[i], nullptr, nullptr);
      // Entries that are not local file URIs have no path and are skipped.
      if (!path) continue;
      const std::int64_t visited = nanoseconds(g_bookmark_file_get_visited_date_time(list, uris[i], nullptr));
      const std::int64_t changed = nanoseconds(g_bookmark_file_get_modified_date_time(list, uris[i], nullptr));
      lastUse_[path] = std::max(visited, changed);
      g_free(path);
    }
    g_strfreev(uris);
  }
  g_bookmark_file_free(list);
  return true;
}

std::int64_t RecentFiles::lastUse(const std::string& path) const {
  const auto found = lastUse_.find(path);
  return found == lastUse_.end() ? 0 : found->second;
}

}  // namespace vesk::fileindex
