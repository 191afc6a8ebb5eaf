#pragma once
// The mount table as the kernel shows it to this process, in /proc/self/mountinfo. Any
// thread; the file is read on every call.
#include <string>
#include <string_view>

#include "platform/mount_table.hpp"

namespace vesk {

class ProcMountTable final : public MountTable {
 public:
  std::optional<std::vector<MountedFileSystem>> fileSystems() const override;
};

// The file systems a mountinfo text lists, as fileSystems() answers them: octal escapes
// ("\040" for a space) undone, the kernel's own file systems left out, a folder mounted over
// again listed once, with the type of the last mount there. Lines that do not read as
// mountinfo lines are skipped.
std::vector<MountedFileSystem> fileSystemsInMountInfo(std::string_view text);

// A mount point as mountinfo, fstab and utab write it, with its octal escapes ("\040" for a
// space, "\134" for a backslash) undone.
std::string unescapedMountField(std::string_view field);

}  // namespace vesk
