#include "platform/xdg/mount_boundary.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>

#include <string>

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
  if ((info.stx_mask & STATX_MNT_ID) != 0) out.mount = info.stx_mnt_id;
  return out;
}

std::optional<MountBoundary> MountBoundary::of(int folder, const std::filesystem::path& path) {
  const auto own = look(folder, "");
  if (!own) return std::nullopt;
  MountBoundary out;
  out.device_ = own->device;
  out.mount_ = own->mount;
  if (out.mount_) return out;
  const auto points = ProcMountTable().mountPoints();
  if (!points) return std::nullopt;
  const std::string inside = (path / "").string();
  for (const std::filesystem::path& point : *points) {
    if (!point.string().starts_with(inside)) continue;
    struct stat mounted {};
    if (::stat(point.c_str(), &mounted) == 0) out.mountedRoots_.emplace(mounted.st_dev, mounted.st_ino);
  }
  return out;
}

bool MountBoundary::holds(const Look& entry) const {
  if (entry.device != device_) return false;
  if (mount_ && entry.mount) return *entry.mount == *mount_;
  return !mountedRoots_.contains({entry.device, entry.inode});
}

}  // namespace vesk::xdg
