#pragma once
// The mount a trash folder is on, which emptying it never leaves: what is mounted inside it,
// another file system or a bind mount of the same one (which has the same device number), is
// known by where the mount table says it is, before it is looked at (a share that does not
// answer would hold the look), and by the kernel's mount id. Any thread; a value.
#include <sys/types.h>

#include <cstdint>
#include <filesystem>
#include <optional>
#include <set>
#include <string>
#include <tuple>

namespace vesk::xdg {

// What the kernel says of a file or folder, a link not followed and nothing automounted. Of a
// folder something is mounted on, it says what is mounted there.
struct Look {
  bool isFolder = false;
  dev_t device = 0;
  ino_t inode = 0;
  std::optional<std::uint64_t> mount;  // the mount id, which kernels before Linux 5.8 do not give

  // The same file or folder, on the same mount.
  bool sameAs(const Look& other) const {
    return device == other.device && inode == other.inode && mount == other.mount;
  }
};

// `name` in the folder open as `folder`, or that folder itself when `name` is empty. Nothing
// when it cannot be looked at, with errno saying why.
std::optional<Look> look(int folder, const char* name);

class MountBoundary {
 public:
  // The mount of the folder open as `folder`, found at `path` (links resolved, as the mount
  // table writes its mount points), with the mount points inside it. Nothing when the kernel
  // tells neither mount ids nor, in /proc/self/mountinfo, where file systems are mounted. Only
  // the folders that hold those mount points are looked at, none of another file system.
  static std::optional<MountBoundary> of(int folder, const std::filesystem::path& path);

  // Whether `entry` lies on that mount, and is not a folder or file something is mounted on.
  bool holds(const Look& entry) const;
  // Whether something was mounted on `name` in `folder` when this was made: it is not to be
  // looked at.
  bool mountedOn(const Look& folder, const std::string& name) const;

 private:
  dev_t device_ = 0;
  std::optional<std::uint64_t> mount_;
  // Each mount point inside the folder, as the device and inode of the folder that holds it and
  // its name there.
  std::set<std::tuple<dev_t, ino_t, std::string>> mountPoints_;
};

}  // namespace vesk::xdg
