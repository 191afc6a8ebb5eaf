/*
 * Takes one look at an open folder and one reading of the mount table, then answers from these
 * whether other entries lie on the same mount. mountedOn needs only the parent's look and a name,
 * so it can be asked before the entry is touched. holds needs the entry's own look.
 */
#include "platform/xdg/mount_boundary.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/xdg/proc_mount_table.hpp"

namespace vesk::xdg {

std::optional<Look> look(int folder, const char* name) {
  struct statx info {};
  const int flags = AT_SYMLINK_NOFOLLOW | AT_NO_AUTOMOUNT | (name[0] == '\0' ? AT_EMPTY_PATH : 0);
  if (::statx(folder, name, flags, STATX_TYPE | STATX_INO | STATX_MNT_ID, &info) != 0) return std::nullopt;
  Look out;
  out.isFolder = S_ISDIR(info.stx_mode);
  out.device = makedev(info.stx_dev_major, info.stx_dev_minor);
  out.inode = info.stx_ino;
  // The mask says whether the kernel filled the id in; an unfilled field must not pass for one.
  if ((info.stx_mask & STATX_MNT_ID) != 0) out.mount = info.stx_mnt_id;
  return out;
}

std::optional<MountBoundary> MountBoundary::of(int folder, const std::filesystem::path& path) {
  const auto own = look(folder, "");
  if (!own) return std::nullopt;
  MountBoundary out;
  out.device_ = own->device;
  out.mount_ = own->mount;
  const auto points = ProcMountTable().mountPoints();
  if (!points) {
    // The mount id still tells each mount apart, once it has been looked at.
    if (out.mount_) return out;
    return std::nullopt;
  }
  // The joined empty name adds a slash: /t/Trash/ matches /t/Trash/a, but neither /t/Trash2 nor
  // the folder itself.
  const std::string inside = (path / "").string();
  std::vector<std::filesystem::path> within;
  for (const std::filesystem::path& point : *points)
    if (point.string().starts_with(inside)) within.push_back(point);
  for (const std::filesystem::path& point : within) {
    // Where a mount lies inside another one in the folder, that other one is left, and this with it.
    const bool nested = std::any_of(within.begin(), within.end(), [&](const std::filesystem::path& other) {
      return point.string().starts_with((other / "").string());
    });
    // With mounts at /t/a and /t/a/b only /t/a gets here: looking at the parent of /t/a/b would
    // reach into the mounted file system.
    struct stat parent {};
    if (!nested && ::lstat(point.parent_path().c_str(), &parent) == 0)
      out.mountPoints_.insert({parent.st_dev, parent.st_ino, point.filename().string()});
  }
  return out;
}

bool MountBoundary::holds(const Look& entry) const {
  if (entry.device != device_) return false;
  // Where either side has no id, the device number alone decides.
  return !mount_ || !entry.mount || *entry.mount == *mount_;
}

bool MountBoundary::mountedOn(const Look& folder, const std::string& name) const {
  return !mountPoints_.empty() && mountPoints_.contains({folder.device, folder.inode, name});
}

}  // namespace vesk::xdg
