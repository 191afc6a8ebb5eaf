/*
 * Works out which mounted file systems have a Trash worth looking at. Two system files are read
 * line by line, and each line carrying the no-trash option gives a mount point; the file systems
 * mounted at those points are then dropped and local ones moved to the front. Both text formats
 * share one line loop and differ only in the function that judges a line's fields. Points are
 * matched as whole paths, so they are brought to one spelling before they enter a set.
 */
#include "platform/xdg/trash_mounts.hpp"

#include <algorithm>
#include <cstdint>
#include <string>

#include "foundation/json_file_store.hpp"
#include "platform/xdg/proc_mount_table.hpp"

namespace vesk::xdg {

namespace {

constexpr std::string_view noTrashOption = "x-gvfs-notrash";
// Far more than an fstab or a utab of thousands of mounts holds.
constexpr std::uint64_t maxFileBytes = 4 * 1024 * 1024;

// The fields of a line, apart at spaces and tabs.
std::vector<std::string_view> fieldsOf(std::string_view line) {
  // The fields are views into `line`, so they hold only as long as its text does. Runs of blanks
  // give no empty fields.
  std::vector<std::string_view> out;
  for (std::size_t at = 0; at < line.size();) {
    const std::size_t start = line.find_first_not_of(" \t", at);
    if (start == std::string_view::npos) break;
    const std::size_t end = std::min(line.find_first_of(" \t", start), line.size());
    out.push_back(line.substr(start, end - start));
    at = end;
  }
  return out;
}

bool marksNoTrash(std::string_view options) {
  // An option must match whole, not as part of a longer one. In "rw,x-gvfs-notrash" the first pass
  // ends at 2 and the second covers 3 to 17; `at` then becomes 18, past the size, which ends the
  // loop.
  for (std::size_t at = 0; at <= options.size();) {
    const std::size_t end = std::min(options.find(',', at), options.size());
    if (options.substr(at, end - at) == noTrashOption) return true;
    at = end + 1;
  }
  return false;
}

// A mount point as the kernel's table writes it: no trailing slash but on "/".
std::filesystem::path mountPoint(std::string_view field) {
  // Escapes are undone first, so that normalising sees the real characters. "/mnt/usb/" keeps its
  // last slash when normalised and has no file name, so its parent "/mnt/usb" is taken; "/" has no
  // relative part and stays.
  std::filesystem::path point = std::filesystem::path(unescapedMountField(field)).lexically_normal();
  if (point.has_relative_path() && !point.has_filename()) point = point.parent_path();
  return point;
}

template <class Marked>
std::set<std::filesystem::path> pointsOfLines(std::string_view text, Marked marked) {
  std::set<std::filesystem::path> out;
  while (!text.empty()) {
    const std::size_t end = std::min(text.find('\n'), text.size());
    const std::string_view line = text.substr(0, end);
    // A last line without a newline has `end` at the size; the clamp keeps the removal within the
    // text and leaves it empty, which ends the loop.
    text.remove_prefix(std::min(end + 1, text.size()));
    if (auto point = marked(fieldsOf(line))) out.insert(std::move(*point));
  }
  return out;
}

std::set<std::filesystem::path> pointsInFile(const char* file,
                                             std::set<std::filesystem::path> (*read)(std::string_view)) {
  const auto got = store_detail::readWholeFile(file, maxFileBytes);
  if (got.outcome != store_detail::ReadOutcome::read) return {};
  return read(got.bytes);
}

}  // namespace

std::set<std::filesystem::path> noTrashPointsInFstab(std::string_view text) {
  return pointsOfLines(text, [](const std::vector<std::string_view>& fields) -> std::optional<std::filesystem::path> {
    // The count is tested first because the later tests index fields 0 and 3; a blank line has no
    // fields at all.
    if (fields.size() < 4 || fields[0].starts_with('#') || !marksNoTrash(fields[3])) return std::nullopt;
    return mountPoint(fields[1]);
  });
}

std::set<std::filesystem::path> noTrashPointsInUtab(std::string_view text) {
  return pointsOfLines(text, [](const std::vector<std::string_view>& fields) -> std::optional<std::filesystem::path> {
    // The two fields may come in either order, so the line is judged only after all its fields are
    // seen. A marked line without a target still gives nothing.
    std::optional<std::filesystem::path> target;
    bool marked = false;
    for (const std::string_view field : fields) {
      if (field.starts_with("TARGET=")) target = mountPoint(field.substr(7));
      if (field.starts_with("OPTS=")) marked = marksNoTrash(field.substr(5));
    }
    return marked ? target : std::nullopt;
  });
}

std::set<std::filesystem::path> noTrashMountPoints() {
  std::set<std::filesystem::path> out = pointsInFile("/etc/fstab", noTrashPointsInFstab);
  out.merge(pointsInFile("/run/mount/utab", noTrashPointsInUtab));
  return out;
}

std::vector<MountedFileSystem> mountsWithTrash(std::vector<MountedFileSystem> fileSystems,
                                               const std::set<std::filesystem::path>& noTrash) {
  std::erase_if(fileSystems, [&](const MountedFileSystem& system) { return noTrash.contains(system.point); });
  std::stable_partition(fileSystems.begin(), fileSystems.end(), [](const MountedFileSystem& system) {
    return fileSystemReach(system.type) == FileSystemReach::local;
  });
  return fileSystems;
}

}  // namespace vesk::xdg
