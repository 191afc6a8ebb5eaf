#pragma once
// Which mounted file systems' Trash Empty Trash looks at, and in which order: not those the
// desktop's file managers keep no Trash on (marked x-gvfs-notrash in /etc/fstab or in
// /run/mount/utab, where mount(8) keeps the options the kernel does not), and the disks of this
// machine before the shares, which may not answer. Any thread; values and small local files.
#include <filesystem>
#include <set>
#include <string_view>
#include <vector>

#include "platform/mount_table.hpp"

namespace vesk::xdg {

// The mount points that an fstab text (its mount point second, its options fourth) or a utab
// text (TARGET= and OPTS= on each line) marks x-gvfs-notrash, their octal escapes ("\040")
// undone.
std::set<std::filesystem::path> noTrashPointsInFstab(std::string_view text);
std::set<std::filesystem::path> noTrashPointsInUtab(std::string_view text);

// Those of /etc/fstab and /run/mount/utab; a file missing, unreadable or over a size no such
// file reaches counts as marking none.
std::set<std::filesystem::path> noTrashMountPoints();

// The file systems whose Trash is looked at: those not marked, this machine's disks first, then
// the rest, each part in the order the table gives.
std::vector<MountedFileSystem> mountsWithTrash(std::vector<MountedFileSystem> fileSystems,
                                               const std::set<std::filesystem::path>& noTrash);

}  // namespace vesk::xdg
