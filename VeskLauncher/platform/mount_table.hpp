#pragma once
// The file systems mounted now, as the Trash needs them: where each one is mounted. Any
// thread; each call asks the system afresh. The application reads the kernel's table
// (ProcMountTable); tests list folders of their own (FixedMountTable).
#include <filesystem>
#include <optional>
#include <vector>

namespace vesk {

class MountTable {
 public:
  virtual ~MountTable() = default;
  // The mount points of the file systems that hold files, in the order they were mounted,
  // each once; the kernel's own (proc, sysfs, cgroup …) left out. Nothing when the table
  // cannot be read.
  virtual std::optional<std::vector<std::filesystem::path>> mountPoints() const = 0;
};

}  // namespace vesk
