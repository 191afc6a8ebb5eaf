/*
 * Builds the rows from a single statx call, which follows symbolic links, so a link shows its
 * target's size and times. When that call fails there are no rows at all, not even the kind.
 */
#include "launcher/describer/file_metadata.hpp"

#include <fcntl.h>
#include <sys/stat.h>

#include <filesystem>

#include "launcher/describer/detail_date.hpp"
#include "launcher/describer/file_size_label.hpp"

namespace vesk {

namespace {

Date dateOf(const struct statx_timestamp& time) {
  return Date::fromSeconds(static_cast<double>(time.tv_sec) + time.tv_nsec / 1e9);
}

}  // namespace

std::string folderCountText(const std::string& folder) {
  std::size_t count = 0;
  std::error_code error;
  // The error_code forms do not throw: a failure part way ends the loop, and the entries counted
  // so far stand.
  for (std::filesystem::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
    if (!it->path().filename().string().starts_with('.')) ++count;
  }
  return count == 1 ? "1 item" : std::to_string(count) + " items";
}

std::vector<DetailMetadata> fileMetadata(const std::string& path, const FileTypes& fileTypes) {
  struct statx info {};
  if (::statx(AT_FDCWD, path.c_str(), 0, STATX_BASIC_STATS | STATX_BTIME, &info) != 0) return {};
  std::vector<DetailMetadata> rows;
  if (auto kind = fileTypes.typeDescription(path)) rows.push_back({"Kind", *kind});
  if (S_ISDIR(info.stx_mode)) {
    rows.push_back({"Contains", folderCountText(path)});
  } else if (info.stx_mask & STATX_SIZE) {
    rows.push_back({"Size", fileSizeText(info.stx_size)});
  }
  if (info.stx_mask & STATX_MTIME) rows.push_back({"Modified", detailDateText(dateOf(info.stx_mtime))});
  // Not every file system records a birth time, so the returned mask decides whether this row
  // appears.
  if (info.stx_mask & STATX_BTIME) rows.push_back({"Created", detailDateText(dateOf(info.stx_btime))});
  return rows;
}

}  // namespace vesk
