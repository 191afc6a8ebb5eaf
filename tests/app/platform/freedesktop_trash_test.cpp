// The Trash emptied straight on the file systems: which trash folders count as the user's,
// what emptying one deletes and keeps, and the mount table they are found through.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include "platform/testing/fixed_mount_table.hpp"
#include "platform/xdg/freedesktop_trash.hpp"
#include "platform/xdg/proc_mount_table.hpp"
#include "support/held_to_file_permissions.hpp"
#include "support/temp_folder.hpp"
#include "support/tmpfs_mount.hpp"
#include "support/trash_fixture.hpp"

namespace vesk {
namespace {

namespace fs = std::filesystem;
using Names = std::vector<std::string>;
using testing::namesIn;
using testing::trashFile;

const std::string uid = std::to_string(::getuid());

void makeFolder(const fs::path& folder, fs::perms mode) {
  fs::create_directories(folder);
  fs::permissions(folder, mode);
}

TEST(FreedesktopTrash, TheUsersTrashFoldersAreEmptiedAndNoOtherFolder) {
  testing::TempFolder root;
  const fs::path homeTrash = root / "home/.local/share/Trash";
  const fs::perms sticky = fs::perms::all | fs::perms::sticky_bit;
  // Each place makes a trash folder under its mount point (none for the home trash) and says
  // where the folder is, and whether it is this user's to empty.
  struct Place {
    const char* what;
    std::function<fs::path(const fs::path& topdir)> make;
    bool emptied;
  };
  const std::vector<Place> places = {
      {"the home trash", [&](const fs::path&) { return homeTrash; }, true},
      {".Trash-<uid>", [](const fs::path& top) { return top / (".Trash-" + uid); }, true},
      {".Trash/<uid> in a sticky .Trash",
       [&](const fs::path& top) {
         makeFolder(top / ".Trash", sticky);
         return top / ".Trash" / uid;
       },
       true},
      {".Trash/<uid> in a .Trash without the sticky bit",
       [](const fs::path& top) {
         makeFolder(top / ".Trash", fs::perms::all);
         return top / ".Trash" / uid;
       },
       false},
      {".Trash/<uid> where .Trash is a link to a sticky folder",
       [&](const fs::path& top) {
         makeFolder(root / "elsewhere-sticky", sticky);
         fs::create_directories(top);
         fs::create_directory_symlink(root / "elsewhere-sticky", top / ".Trash");
         return root / "elsewhere-sticky" / uid;
       },
       false},
      {".Trash-<uid> that is a link",
       [&](const fs::path& top) {
         fs::create_directories(top);
         fs::create_directories(root / "elsewhere");
         fs::create_directory_symlink(root / "elsewhere", top / (".Trash-" + uid));
         return root / "elsewhere";
       },
       false},
      {"another user's .Trash-<uid+1>",
       [](const fs::path& top) { return top / (".Trash-" + std::to_string(::getuid() + 1)); }, false},
  };
  testing::FixedMountTable mounts;
  mounts.points.emplace();
  std::vector<fs::path> folders;
  for (std::size_t i = 0; i < places.size(); ++i) {
    const fs::path topdir = root / ("volume-" + std::to_string(i));
    mounts.points->push_back(topdir);
    folders.push_back(places[i].make(topdir));
    trashFile(folders.back(), "notes.txt");
    fs::create_directories(folders.back() / "files/project/src");
    testing::put(folders.back() / "files/project/src/main.cpp", "int main() {}\n");
    testing::put(folders.back() / "info/project.trashinfo", "[Trash Info]\nPath=/home/ada/project\n");
  }
  mounts.points->push_back(root / "volume-1");  // a file system mounted twice

  EXPECT_EQ(xdg::emptyEveryTrash(homeTrash, mounts), std::vector<TrashProblem>{});
  for (std::size_t i = 0; i < places.size(); ++i) {
    SCOPED_TRACE(places[i].what);
    const Names expected = places[i].emptied ? Names{} : Names{"notes.txt", "project"};
    EXPECT_EQ(namesIn(folders[i], "files"), expected);
    EXPECT_EQ(namesIn(folders[i], "info").size(), expected.size());
    EXPECT_TRUE(fs::is_directory(folders[i] / "files")) << "the trash folder itself stays";
  }
}

TEST(FreedesktopTrash, ALinkInTheTrashGoesAndWhatItLeadsToStays) {
  testing::TempFolder root;
  const fs::path trash = root / "Trash";
  fs::create_directories(root / "documents/letters");
  testing::put(root / "documents/letters/dear.txt", "Dear Ada");
  testing::put(root / "documents/todo.txt", "write");
  trashFile(trash, "a file", "x");
  fs::create_symlink(root / "documents/todo.txt", trash / "files/link to a file");
  fs::create_directory_symlink(root / "documents", trash / "files/link to a folder");
  fs::create_directories(trash / "files/folder");
  fs::create_directory_symlink(root / "documents/letters", trash / "files/folder/link inside");
  fs::create_symlink(root / "nowhere", trash / "files/dangling");

  EXPECT_EQ(xdg::emptyTrashFolder(trash), std::vector<TrashProblem>{});
  EXPECT_EQ(namesIn(trash, "files"), Names{});
  EXPECT_EQ(namesIn(trash, "info"), Names{});
  EXPECT_EQ(testing::contents(root / "documents/letters/dear.txt"), "Dear Ada");
  EXPECT_EQ(testing::contents(root / "documents/todo.txt"), "write");
}

TEST(FreedesktopTrash, WhatCannotBeDeletedIsNamedAndStaysListed) {
  testing::TempFolder root;
  const fs::path trash = root / "Trash";
  trashFile(trash, "kept.txt");
  trashFile(trash, "plain.txt");
  fs::create_directories(trash / "files/photos/locked");
  testing::put(trash / "files/photos/locked/a.jpg", "jpeg");
  testing::put(trash / "files/photos/b.jpg", "jpeg");
  testing::put(trash / "info/photos.trashinfo", "[Trash Info]\nPath=/home/ada/photos\n");
  testing::put(trash / "info/gone.txt.trashinfo", "[Trash Info]\nPath=/home/ada/gone.txt\n");  // its file went
  testing::put(trash / "directorysizes", "4096 1700000000 photos\n");
  fs::permissions(trash / "files/photos/locked", fs::perms::owner_read | fs::perms::owner_exec);
  fs::permissions(trash / "files/kept.txt", fs::perms::owner_read);  // a read-only file goes all the same

  std::vector<TrashProblem> problems;
  {
    testing::HeldToFilePermissions asAUser;
    problems = xdg::emptyTrashFolder(trash);
  }
  fs::permissions(trash / "files/photos/locked", fs::perms::owner_all);
  EXPECT_EQ(problems, (std::vector<TrashProblem>{{"photos/locked/a.jpg", "Permission denied"}}));
  EXPECT_EQ(namesIn(trash, "files"), Names{"photos"});
  EXPECT_EQ(namesIn(trash / "files/photos", ""), Names{"locked"}) << "the rest of the folder went";
  EXPECT_EQ(namesIn(trash, "info"), Names{"photos.trashinfo"}) << "the Trash still lists what stayed";
  EXPECT_FALSE(fs::exists(trash / "directorysizes"));
}

TEST(FreedesktopTrash, AFileSystemMountedInsideTheTrashIsLeftAlone) {
  testing::TempFolder root;
  const fs::path trash = root / "Trash";
  trashFile(trash, "plain.txt");
  testing::put(trash / "info/disk.trashinfo", "[Trash Info]\nPath=/home/ada/disk\n");
  std::vector<TrashProblem> problems;
  bool kept = false;
  {
    testing::TmpfsMount mounted(trash / "files/disk");
    if (mounted.failure()) GTEST_SKIP() << *mounted.failure();
    testing::put(trash / "files/disk/on another file system.txt", "kept");
    problems = xdg::emptyTrashFolder(trash);
    kept = fs::exists(trash / "files/disk/on another file system.txt");
  }
  EXPECT_EQ(problems, (std::vector<TrashProblem>{{"disk", "Another file system is mounted there"}}));
  EXPECT_TRUE(kept);
  EXPECT_EQ(namesIn(trash, "files"), Names{"disk"});
  EXPECT_EQ(namesIn(trash, "info"), Names{"disk.trashinfo"});
}

TEST(FreedesktopTrash, AnUnreadableTrashIsSaidAndAMissingOneIsEmpty) {
  testing::TempFolder root;
  const fs::path trash = root / "Trash";
  trashFile(trash, "notes.txt");
  fs::permissions(trash / "files", fs::perms::none);
  std::vector<TrashProblem> problems;
  {
    testing::HeldToFilePermissions asAUser;
    problems = xdg::emptyTrashFolder(trash);
  }
  fs::permissions(trash / "files", fs::perms::owner_all);
  EXPECT_EQ(problems, (std::vector<TrashProblem>{{"", "The Trash in " + (trash / "files").string() +
                                                          " could not be read: Permission denied"}}));
  EXPECT_EQ(namesIn(trash, "info"), Names{"notes.txt.trashinfo"}) << "nothing is unlisted while its item may stay";

  EXPECT_EQ(xdg::emptyTrashFolder(root / "no Trash yet"), std::vector<TrashProblem>{});
  testing::FixedMountTable unreadable;
  const auto left = xdg::emptyEveryTrash(root / "no Trash yet", unreadable);
  ASSERT_EQ(left.size(), 1u);
  EXPECT_EQ(left[0].reason,
            "The Trash on other drives was left alone: the list of mounted file systems could not be read.");
}

TEST(ProcMountTable, MountPointsOfFileSystemsThatHoldFiles) {
  const std::string mountinfo =
      "22 28 0:21 / /proc rw,relatime - proc proc rw\n"
      "28 1 254:0 / / rw,relatime shared:1 - ext4 /dev/vda rw\n"
      "33 32 0:30 / /sys/fs/cgroup/cpu rw,relatime - cgroup cgroup rw,cpu\n"
      "61 28 8:17 / /media/ada/USB\\040Stick rw,nosuid shared:30 master:2 - vfat /dev/sdb1 rw,uid=1000\n"
      "62 28 0:50 / /run/user/1000 rw,nosuid - tmpfs tmpfs rw\n"
      "63 28 0:51 / /home/ada/back\\134slash rw - ext4 /dev/sdc1 rw\n"
      "64 28 0:52 / /mnt/auto rw - autofs systemd-1 rw\n"
      "65 28 254:0 /srv /mnt/bound rw - ext4 /dev/vda rw\n"
      "66 28 254:0 / / rw,relatime - ext4 /dev/vda rw\n"
      "not a mountinfo line\n"
      "67 28 0:53 / /mnt/no-type rw\n";
  EXPECT_EQ(mountPointsInMountInfo(mountinfo), (std::vector<fs::path>{"/", "/media/ada/USB Stick", "/run/user/1000",
                                                                      "/home/ada/back\\slash", "/mnt/bound"}));

  const auto mounted = ProcMountTable().mountPoints();
  ASSERT_TRUE(mounted);
  EXPECT_NE(std::find(mounted->begin(), mounted->end(), fs::path("/")), mounted->end());
}

}  // namespace
}  // namespace vesk
