#include "platform/xdg/proc_mount_table.hpp"

#include <algorithm>
#include <array>

#include "foundation/json_file_store.hpp"

namespace vesk {

namespace {

// File systems of the kernel's own, which hold no user's files; an automounter's, which a look
// would mount; and gvfs's window onto remote places, whose Trash is gvfs's to empty.
constexpr std::array<std::string_view, 22> kernelFileSystems = {
    "proc",     "sysfs",      "cgroup", "cgroup2",    "devpts",    "devtmpfs",        "mqueue",    "debugfs",
    "tracefs",  "securityfs", "pstore", "bpf",        "configfs",  "fusectl",         "hugetlbfs", "binfmt_misc",
    "efivarfs", "autofs",     "nsfs",   "rpc_pipefs", "selinuxfs", "fuse.gvfsd-fuse",
};

// A mountinfo text is far smaller than this even with thousands of mounts.
constexpr std::uint64_t maxTableBytes = 16 * 1024 * 1024;

}  // namespace

std::string unescapedMountField(std::string_view field) {
  std::string out;
  for (std::size_t i = 0; i < field.size(); ++i) {
    const bool octal =
        field[i] == '\\' && i + 3 < field.size() &&
        std::all_of(field.begin() + static_cast<std::ptrdiff_t>(i) + 1,
                    field.begin() + static_cast<std::ptrdiff_t>(i) + 4, [](char c) { return c >= '0' && c <= '7'; });
    if (octal) {
      out.push_back(static_cast<char>((field[i + 1] - '0') * 64 + (field[i + 2] - '0') * 8 + (field[i + 3] - '0')));
      i += 3;
    } else {
      out.push_back(field[i]);
    }
  }
  return out;
}

namespace {

std::vector<std::string_view> fields(std::string_view line) {
  std::vector<std::string_view> out;
  while (!line.empty()) {
    const std::size_t end = line.find(' ');
    if (end != 0) out.push_back(line.substr(0, end));
    if (end == std::string_view::npos) break;
    line.remove_prefix(end + 1);
  }
  return out;
}

}  // namespace

std::vector<MountedFileSystem> fileSystemsInMountInfo(std::string_view text) {
  std::vector<MountedFileSystem> out;
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    const std::vector<std::string_view> line = fields(text.substr(0, end));
    text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    // ID, parent, device, root, mount point, options, optional fields up to "-", then the type.
    const auto separator = std::find(line.begin() + std::min<std::ptrdiff_t>(6, std::ssize(line)), line.end(), "-");
    if (line.size() < 7 || separator == line.end() || separator + 1 == line.end()) continue;
    const std::string_view type = *(separator + 1);
    if (std::find(kernelFileSystems.begin(), kernelFileSystems.end(), type) != kernelFileSystems.end()) continue;
    std::filesystem::path point = unescapedMountField(line[4]);
    auto known =
        std::find_if(out.begin(), out.end(), [&](const MountedFileSystem& system) { return system.point == point; });
    if (known == out.end()) {
      out.push_back({std::move(point), std::string(type)});
    } else {
      known->type = type;  // mounted over: what is seen there now
    }
  }
  return out;
}

std::optional<std::vector<MountedFileSystem>> ProcMountTable::fileSystems() const {
  auto read = store_detail::readWholeFile("/proc/self/mountinfo", maxTableBytes);
  if (read.outcome != store_detail::ReadOutcome::read) return std::nullopt;
  return fileSystemsInMountInfo(read.bytes);
}

}  // namespace vesk
