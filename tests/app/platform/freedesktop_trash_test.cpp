// The Trash emptied straight on the file systems: which trash folders count as the user's,
// what emptying one deletes and keeps, and the mount table they are found through.
#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <future>
#include <iostream>
#include <sstream>
#include <thread>

#include "platform/testing/fixed_mount_table.hpp"
#include "platform/xdg/freedesktop_trash.hpp"
#include "platform/xdg/proc_mount_table.hpp"
#include "platform/xdg/trash_emptying_process.hpp"
#include "platform/xdg/trash_mounts.hpp"
#include "support/child_run.hpp"
#include "support/fuse_share.hpp"
#include "support/held_to_file_permissions.hpp"
#include "support/process_table.hpp"
#include "support/temp_folder.hpp"
#include "support/test_mount.hpp"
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

  xdg::MountTrashChildren children;
  EXPECT_EQ(xdg::emptyHomeTrashApart(homeTrash, {}), std::vector<TrashProblem>{});
  EXPECT_EQ(xdg::emptyMountTrashesApart(mounts.fileSystems(), {}, children, {}), std::vector<TrashProblem>{});
  for (std::size_t i = 0; i < places.size(); ++i) {
    SCOPED_TRACE(places[i].what);
    const Names expected = places[i].emptied ? Names{} : Names{"notes.txt", "project"};
    EXPECT_EQ(namesIn(folders[i], "files"), expected);
    EXPECT_EQ(namesIn(folders[i], "info").size(), expected.size());
    EXPECT_TRUE(fs::is_directory(folders[i] / "files")) << "the trash folder itself stays";
  }
}

// GIO's trash:/// says where each item lies; that tells which trash folder to empty, and
// nothing else: an item elsewhere finds no folder.
TEST(FreedesktopTrash, WhereAnItemGioListsLiesTellsItsTrashFolder) {
  const fs::path home = "/home/ada/.local/share/Trash";
  const uid_t user = 1000;
  struct Case {
    const char* item;
    std::optional<xdg::TrashPlace> place;
  };
  const Case cases[] = {
      {"/home/ada/.local/share/Trash/files/notes.txt", xdg::TrashPlace{true, {}}},
      {"/media/ada/USB/.Trash-1000/files/photos", xdg::TrashPlace{false, "/media/ada/USB"}},
      {"/srv/.Trash/1000/files/report.pdf", xdg::TrashPlace{false, "/srv"}},
      {"/srv/.Trash-1001/files/theirs.txt", std::nullopt},
      {"/srv/.Trash/1001/files/theirs.txt", std::nullopt},
      {"/srv/Trash/1000/files/not a trash.txt", std::nullopt},
      {"/media/ada/USB/.Trash-1000/info/photos.trashinfo", std::nullopt},
      {"/home/ada/files/letter.txt", std::nullopt},
      {"", std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.item);
    EXPECT_EQ(xdg::trashPlaceOf(c.item, home, user), c.place);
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
    const auto mounted = testing::TestMount::tmpfs(trash / "files/disk");
    if (mounted.failure()) GTEST_SKIP() << *mounted.failure();
    testing::put(trash / "files/disk/on another file system.txt", "kept");
    problems = xdg::emptyTrashFolder(trash);
    kept = fs::exists(trash / "files/disk/on another file system.txt");
  }
  EXPECT_EQ(problems, (std::vector<TrashProblem>{{"disk", "Another file system is mounted there", true}}));
  EXPECT_TRUE(kept);
  EXPECT_EQ(namesIn(trash, "files"), Names{"disk"});
  EXPECT_EQ(namesIn(trash, "info"), Names{"disk.trashinfo"});
}

// A share whose server has gone, mounted inside a trashed folder: the mount table tells the
// emptying it is there, so it is left without a look (which would never be answered) and the
// rest of the Trash goes.
TEST(FreedesktopTrash, AShareMountedInsideTheTrashIsLeftWithoutALook) {
  testing::TempFolder root;
  const fs::path trash = fs::canonical(root.path()) / "Trash";  // as the mount table writes it
  trashFile(trash, "plain.txt");
  fs::create_directories(trash / "files/project/src");
  testing::put(trash / "files/project/src/main.cpp", "int main() {}\n");
  testing::put(trash / "info/project.trashinfo", "[Trash Info]\nPath=/home/ada/project\n");
  testing::FuseShare share(trash / "files/project/share", testing::FuseShare::Kind::dead);
  if (share.failure()) GTEST_SKIP() << *share.failure();

  auto emptying = std::async(std::launch::async, [&] { return xdg::emptyTrashFolder(trash); });
  const bool ended = emptying.wait_for(std::chrono::seconds(20)) == std::future_status::ready;
  if (!ended) ::kill(share.program(), SIGKILL);  // the look held in the share ends with an error
  const auto problems = emptying.get();
  EXPECT_TRUE(ended) << "the emptying was held by the share";
  EXPECT_FALSE(share.awaitLine("stuck", std::chrono::milliseconds(200))) << "the share was looked at";
  EXPECT_EQ(problems, (std::vector<TrashProblem>{{"project/share", "Another file system is mounted there", true}}));
  EXPECT_EQ(namesIn(trash, "files"), Names{"project"});
  EXPECT_EQ(namesIn(trash / "files/project", ""), Names{"share"}) << "the rest of the folder went";
  EXPECT_EQ(namesIn(trash, "info"), Names{"project.trashinfo"});
}

// Problems as lines of text, as a child process hands them back.
std::string trashProblemLines(const std::vector<TrashProblem>& problems) {
  std::string out;
  for (const TrashProblem& problem : problems)
    out += problem.name + " | " + problem.reason + (problem.mountPoint ? " | mount point" : "") + "\n";
  return out;
}

// A bind mount has the device number of the folder it shows, so only the mount tells it from a
// trashed folder. Each case mounts a folder (or a file) of the user's from outside the Trash in a
// place inside it, in a mount namespace of the test's own; emptying leaves the mount, its source
// and the item's entry, and deletes the rest.
TEST(FreedesktopTrash, WhatIsBindMountedInsideTheTrashIsLeftAndItsSourceKept) {
  struct Case {
    const char* what;
    const char* source;     // in shared/
    const char* mountedAt;  // in the trash's files/
    const char* item;
  };
  const Case cases[] = {
      {"a folder mounted inside a trashed folder", "", "project/share", "project"},
      {"a folder mounted straight into files/", "", "data", "data"},
      {"a file mounted inside a trashed folder", "letter.txt", "project/letter.txt", "project"},
      {"a folder mounted deep inside a trashed folder", "", "project/a/b/c/share", "project"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    testing::TempFolder root;
    const fs::path trash = root / "Trash";
    const fs::path shared = root / "shared";
    fs::create_directories(shared / "inside");
    testing::put(shared / "letter.txt", "Dear Ada");
    testing::put(shared / "inside/photo.jpg", "jpeg");
    trashFile(trash, "plain.txt");
    fs::create_directories(trash / "files/project");
    testing::put(trash / "files/project/notes.txt", "notes");
    testing::put(trash / "info/project.trashinfo", "[Trash Info]\nPath=/home/ada/project\n");
    testing::put(trash / "info/data.trashinfo", "[Trash Info]\nPath=/home/ada/data\n");
    const fs::path source = shared / c.source;
    const fs::path target = trash / "files" / c.mountedAt;

    const auto outcome = testing::runInChild(testing::MountNamespace::ownOne, [&] {
      const auto mounted = testing::TestMount::bind(source, target);
      if (mounted.failure()) return testing::ChildReport{"", mounted.failure()};
      return testing::ChildReport{trashProblemLines(xdg::emptyTrashFolder(trash)), std::nullopt};
    });
    if (outcome.skipped) GTEST_SKIP() << *outcome.skipped;
    ASSERT_EQ(outcome.failed, std::nullopt);
    EXPECT_EQ(outcome.text, trashProblemLines({{c.mountedAt, "Another file system is mounted there", true}}));
    EXPECT_EQ(testing::contents(shared / "letter.txt"), "Dear Ada");
    EXPECT_EQ(testing::contents(shared / "inside/photo.jpg"), "jpeg");
    EXPECT_EQ(namesIn(trash, "files"), Names{c.item});
    EXPECT_EQ(namesIn(trash, "info"), Names{std::string(c.item) + ".trashinfo"});
    EXPECT_FALSE(fs::exists(trash / "files/project/notes.txt")) << "the rest of the trashed folder went";
  }
}

// The kilobytes the process has in memory now ("VmRSS") or at most since the mark was reset
// ("VmHWM").
long processKilobytes(const std::string& field) {
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);)
    if (line.starts_with(field + ":")) return std::stol(line.substr(field.size() + 1));
  return -1;
}

// A chain of folders deeper than a path can name goes with no recursion and a few descriptors:
// the emptying runs in a child process that may open 1,024 files, so that a crash fails the
// test alone. A problem deep down is named by its path in the Trash with the middle left out.
TEST(FreedesktopTrash, AChainOfTwentyThousandFoldersGoesWithAThousandDescriptors) {
  testing::TempFolder root;
  const fs::path trash = root / "Trash";
  constexpr int depth = 20'000;
  fs::create_directories(trash / "info");
  ASSERT_GE(::close(testing::makeFolderChain(trash / "files/chain", depth)), 0);
  testing::put(trash / "info/chain.trashinfo", "[Trash Info]\nPath=/home/ada/chain\n");
  const int locked = testing::makeFolderChain(trash / "files/locked chain", 300);
  ASSERT_GE(locked, 0);
  ASSERT_EQ(::mkdirat(locked, "locked", 0700), 0);
  testing::put(trash / "info/locked chain.trashinfo", "[Trash Info]\nPath=/home/ada/locked chain\n");
  const int file = ::openat(locked, "locked/kept.txt", O_WRONLY | O_CREAT | O_CLOEXEC, 0600);
  ASSERT_GE(file, 0);
  ::close(file);
  ASSERT_EQ(::fchmodat(locked, "locked", 0500, 0), 0);

  const auto outcome = testing::runInChild(testing::MountNamespace::shared, [&] {
    const rlimit few{1024, 1024};
    if (::setrlimit(RLIMIT_NOFILE, &few) != 0) return testing::ChildReport{"", "the descriptors cannot be limited"};
    std::ofstream("/proc/self/clear_refs") << "5";  // the peak below counts from here
    const long before = processKilobytes("VmRSS");
    const auto start = std::chrono::steady_clock::now();
    std::vector<TrashProblem> problems;
    {
      testing::HeldToFilePermissions asAUser;
      problems = xdg::emptyTrashFolder(trash);
    }
    const auto took = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start);
    std::ostringstream out;
    out << trashProblemLines(problems) << "took " << took.count() << " ms, memory grew by "
        << processKilobytes("VmHWM") - before << " KB\n";
    return testing::ChildReport{out.str(), std::nullopt};
  });
  ASSERT_EQ(::fchmodat(locked, "locked", 0700, 0), 0);
  ::close(locked);
  if (outcome.skipped) GTEST_SKIP() << *outcome.skipped;
  ASSERT_EQ(outcome.failed, std::nullopt);
  std::cout << outcome.text;

  std::istringstream lines(outcome.text);
  std::string problem, measured;
  std::getline(lines, problem);
  std::getline(lines, measured);
  EXPECT_EQ(problem,
            "locked chain/d/d/d/d/d/d/d/d/d/d/d/d/\u2026/d/d/d/d/d/d/d/d/d/d/d/d/d/d/d/d/d/d/d/d/d/d/locked/kept.txt | "
            "Permission denied");
  EXPECT_EQ(namesIn(trash, "files"), Names{"locked chain"});
  EXPECT_EQ(namesIn(trash, "info"), Names{"locked chain.trashinfo"});
  // Sanitizers multiply a program's memory, so the bound holds for plain builds only.
#if !defined(__SANITIZE_ADDRESS__)
  const long grew = std::stol(measured.substr(measured.find("grew by ") + 8));
  EXPECT_LT(grew, 16 * 1024) << "no copy of the whole path for each level";
#endif
  EXPECT_EQ(xdg::emptyTrashFolder(trash), std::vector<TrashProblem>{}) << "what stayed goes once it may";
  EXPECT_EQ(namesIn(trash, "files"), Names{});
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
  EXPECT_EQ(xdg::emptyHomeTrashApart(root / "no Trash yet", {}), std::vector<TrashProblem>{});
  testing::FixedMountTable unreadable;
  xdg::MountTrashChildren children;
  const auto left = xdg::emptyMountTrashesApart(unreadable.fileSystems(), {}, children, {});
  ASSERT_EQ(left.size(), 1u);
  EXPECT_EQ(left[0].reason,
            "The Trash on other drives was left alone: the list of mounted file systems could not be read.");
}

// The mounts whose Trash is looked at: none that fstab or utab marks x-gvfs-notrash (as the
// file managers leave them), and the disks of this machine before the shares, which may not
// answer.
TEST(TrashMounts, MarkedMountsAreLeftAndDisksComeBeforeShares) {
  const std::string fstab =
      "# <file system> <mount point> <type> <options> <dump> <pass>\n"
      "UUID=1234 / ext4 errors=remount-ro 0 1\n"
      "/dev/sdb1\t/mnt/backup\text4\tdefaults,x-gvfs-notrash\t0 2\n"
      "server:/media /mnt/media\\040library nfs4 x-gvfs-show,x-gvfs-notrash,noauto 0 0\n"
      "server:/other /mnt/other nfs4 x-gvfs-notrash-not-quite 0 0\n"
      "#/dev/sdc1 /mnt/commented ext4 x-gvfs-notrash 0 0\n"
      "/dev/sdd1 /mnt/slash/ ext4 x-gvfs-notrash\n"
      "short line x-gvfs-notrash\n";
  EXPECT_EQ(xdg::noTrashPointsInFstab(fstab), (std::set<fs::path>{"/mnt/backup", "/mnt/media library", "/mnt/slash"}));
  const std::string utab =
      "SRC=/dev/sde1 TARGET=/media/ada/USB\\040Stick ROOT=/ OPTS=uhelper=udisks2,x-gvfs-notrash\n"
      "SRC=/dev/sdf1 TARGET=/media/ada/Camera ROOT=/ OPTS=uhelper=udisks2\n"
      "OPTS=x-gvfs-notrash\n";
  EXPECT_EQ(xdg::noTrashPointsInUtab(utab), (std::set<fs::path>{"/media/ada/USB Stick"}));

  const std::vector<MountedFileSystem> mounted = {
      {"/", "ext4"},          {"/mnt/share", "nfs4"},         {"/mnt/backup", "ext4"}, {"/mnt/ssh", "fuse.sshfs"},
      {"/media/usb", "vfat"}, {"/mnt/media library", "nfs4"}, {"/home", "btrfs"},
  };
  EXPECT_EQ(xdg::mountsWithTrash(mounted, {"/mnt/backup", "/mnt/media library"}),
            (std::vector<MountedFileSystem>{{"/", "ext4"},
                                            {"/media/usb", "vfat"},
                                            {"/home", "btrfs"},
                                            {"/mnt/share", "nfs4"},
                                            {"/mnt/ssh", "fuse.sshfs"}}));
}

// A share whose server has gone (nothing on it answers) among the mounts: it is named
// within the silence allowed and left, the drives after it are emptied all the same, a second
// try leaves it at once without a second process stuck there, and once its child has ended the
// next try looks again.
TEST(FreedesktopTrash, AShareThatDoesNotAnswerIsNamedAndLeftWhileTheOtherDrivesAreEmptied) {
  testing::TempFolder root;
  testing::FuseShare share(root / "dead share", testing::FuseShare::Kind::dead);
  if (share.failure()) GTEST_SKIP() << *share.failure();
  testing::FixedMountTable mounts;
  mounts.points = {root / "dead share", root / "drive", root / "other share"};
  mounts.types = {{root / "dead share", "fuse.vesk-test"}, {root / "other share", "nfs4"}};
  trashFile(root / "drive" / (".Trash-" + uid), "notes.txt");
  trashFile(root / "other share" / (".Trash-" + uid), "slides.pdf");
  const std::string deadShare = "The file system at " + (root / "dead share").string();
  xdg::MountTrashChildren children;
  auto timed = [&] {
    const auto start = std::chrono::steady_clock::now();
    auto problems = xdg::emptyMountTrashesApart(mounts.fileSystems(), {}, children, {});
    return std::make_pair(std::move(problems), std::chrono::duration_cast<std::chrono::milliseconds>(
                                                   std::chrono::steady_clock::now() - start));
  };

  // What one child's start costs on this machine now (a fresh start of this program, which a
  // sanitizer's build and a busy machine make slow), as the bounds below allow for it.
  testing::FixedMountTable empty;
  empty.points = {root / "empty drive"};
  fs::create_directories(root / "empty drive");
  const auto startedAt = std::chrono::steady_clock::now();
  EXPECT_EQ(xdg::emptyMountTrashesApart(empty.fileSystems(), {}, children, {}), std::vector<TrashProblem>{});
  const auto oneStart = std::chrono::steady_clock::now() - startedAt;
  std::cout << "one child: " << std::chrono::duration_cast<std::chrono::milliseconds>(oneStart).count() << " ms\n";
  // A bound in milliseconds for `count` starts, each three times as slow as the one above.
  auto starts = [&](int count) {
    return (std::chrono::duration_cast<std::chrono::milliseconds>(3 * count * oneStart) + std::chrono::seconds(2))
        .count();
  };

  const auto [first, firstTook] = timed();
  std::cout << "first try: " << firstTook.count() << " ms\n";
  EXPECT_EQ(
      first,
      (std::vector<TrashProblem>{{"", deadShare + " did not answer within 5 seconds, so its Trash was left alone."}}));
  EXPECT_LT(firstTook.count(), xdg::kMountTrashSilence.count() + starts(3));
  ASSERT_TRUE(share.awaitLine("stuck", std::chrono::seconds(1))) << "the share was looked at";
  EXPECT_EQ(namesIn(root / "drive" / (".Trash-" + uid), "files"), Names{});
  EXPECT_EQ(namesIn(root / "other share" / (".Trash-" + uid), "files"), Names{}) << "emptied after the dead one";

  const std::size_t childrenBefore = testing::childrenOf(::getpid());
  const auto [second, secondTook] = timed();
  std::cout << "second try: " << secondTook.count() << " ms\n";
  EXPECT_EQ(second, (std::vector<TrashProblem>{
                        {"", deadShare + " has not answered since an earlier Empty Trash, so its Trash was left "
                                         "alone."}}));
  EXPECT_LT(secondTook.count(), starts(2)) << "the share is not waited for again";
  EXPECT_FALSE(share.awaitLine("stuck", std::chrono::milliseconds(500))) << "nothing more looked at the share";
  EXPECT_LE(testing::childrenOf(::getpid()), childrenBefore) << "no second process stuck in the share";

  ::kill(share.program(), SIGKILL);  // what was held ends with an error, and the stuck child with it
  std::vector<TrashProblem> third;
  for (int tries = 0; tries < 100; ++tries) {
    third = timed().first;
    if (third.empty()) break;
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
  EXPECT_EQ(third, std::vector<TrashProblem>{}) << "the share is looked at again once its child has ended";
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
      "68 28 0:54 / /mnt/share rw - nfs4 server:/share rw\n"
      "69 68 0:55 / /mnt/share rw - fuse.sshfs ada@server: rw\n"
      "not a mountinfo line\n"
      "67 28 0:53 / /mnt/no-type rw\n";
  EXPECT_EQ(fileSystemsInMountInfo(mountinfo), (std::vector<MountedFileSystem>{{"/", "ext4"},
                                                                               {"/media/ada/USB Stick", "vfat"},
                                                                               {"/run/user/1000", "tmpfs"},
                                                                               {"/home/ada/back\\slash", "ext4"},
                                                                               {"/mnt/bound", "ext4"},
                                                                               {"/mnt/share", "fuse.sshfs"}}))
      << "a folder mounted over has the type of what is seen there now";

  const struct {
    const char* type;
    FileSystemReach reach;
  } reaches[] = {{"ext4", FileSystemReach::local},           {"tmpfs", FileSystemReach::local},
                 {"nfs4", FileSystemReach::network},         {"cifs", FileSystemReach::network},
                 {"fuse.sshfs", FileSystemReach::userSpace}, {"fuseblk", FileSystemReach::userSpace},
                 {"fuse", FileSystemReach::userSpace},       {"fusectl", FileSystemReach::local}};
  for (const auto& known : reaches) EXPECT_EQ(fileSystemReach(known.type), known.reach) << known.type;

  const auto mounted = ProcMountTable().mountPoints();
  ASSERT_TRUE(mounted);
  EXPECT_NE(std::find(mounted->begin(), mounted->end(), fs::path("/")), mounted->end());
}

}  // namespace
}  // namespace vesk
