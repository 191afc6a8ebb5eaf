#pragma once
// The file systems mounted now, as the Trash and the file index need them: where each one is
// mounted and of which type. Any thread; each call asks the system afresh. The application
// reads the kernel's table (ProcMountTable); tests list folders of their own (FixedMountTable).
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vesk {

// One mounted file system: its mount point and its type as the kernel names it ("ext4",
// "nfs4", "fuse.sshfs").
struct MountedFileSystem {
  std::filesystem::path point;
  std::string type;
  bool operator==(const MountedFileSystem&) const = default;
};

// How far a file system's answers can be trusted to come: the disks of this machine answer;
// a network share answers only while its server does, and a file system served by a program
// (FUSE) only while that program does.
enum class FileSystemReach { local, network, userSpace };
FileSystemReach fileSystemReach(std::string_view type);

class MountTable {
 public:
  virtual ~MountTable() = default;
  // The file systems that hold files, in the order they were mounted, each mount point once
  // (the last mounted over it); the kernel's own (proc, sysfs, cgroup …) left out. Nothing
  // when the table cannot be read.
  virtual std::optional<std::vector<MountedFileSystem>> fileSystems() const = 0;
  // Their mount points alone, in the same order.
  std::optional<std::vector<std::filesystem::path>> mountPoints() const;
};

}  // namespace vesk
