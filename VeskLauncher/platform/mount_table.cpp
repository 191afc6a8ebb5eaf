#include "platform/mount_table.hpp"

#include <algorithm>
#include <array>

namespace vesk {

namespace {

// Types whose answers come from another machine (as updatedb's pruned file systems name them).
constexpr std::array<std::string_view, 16> networkTypes = {
    "nfs", "nfs4", "cifs",   "smb3",      "smbfs", "ncpfs", "afs",   "ceph",
    "9p",  "coda", "lustre", "glusterfs", "gfs2",  "ocfs2", "davfs", "sshfs",
};

}  // namespace

FileSystemReach fileSystemReach(std::string_view type) {
  if (type == "fuse" || type == "fuseblk" || type.starts_with("fuse.")) {
    // sshfs and the like are network shares served by a program: either way they answer only
    // while something outside the kernel does.
    return FileSystemReach::userSpace;
  }
  if (std::find(networkTypes.begin(), networkTypes.end(), type) != networkTypes.end()) return FileSystemReach::network;
  return FileSystemReach::local;
}

std::optional<std::vector<std::filesystem::path>> MountTable::mountPoints() const {
  auto systems = fileSystems();
  if (!systems) return std::nullopt;
  std::vector<std::filesystem::path> out;
  out.reserve(systems->size());
  for (MountedFileSystem& system : *systems) out.push_back(std::move(system.point));
  return out;
}

}  // namespace vesk
