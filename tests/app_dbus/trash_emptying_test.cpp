// Empty Trash where GIO has no trash:/// (no gvfs; the program runs with GIO's local files
// only): the home trash and the Trash of a second mounted file system are emptied straight on
// the file systems, off the main thread, and what stays is named in a notification; a bind
// mount inside the Trash stays with what it shows, and a chain of folders of any depth goes. An
// emptying stuck on a share that never answers holds neither the workspace's end nor the process's;
// a share that answers slowly is emptied to its end, and one that goes silent partway is named,
// its process reaped once the share lets go of it.
#include <gtest/gtest.h>

#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <condition_variable>
#include <iostream>
#include <mutex>
#include <thread>

#include <QProcess>

#include "app_dbus/desktop_session.hpp"
#include "launcher/item_actions.hpp"
#include "platform/gio/gio_workspace.hpp"
#include "platform/testing/fake_scheduler.hpp"
#include "platform/testing/recording_notifications.hpp"
#include "platform/testing/recording_process_launcher.hpp"
#include "platform/testing/scripted_alerts.hpp"
#include "platform/xdg/freedesktop_trash.hpp"
#include "platform/xdg/proc_mount_table.hpp"
#include "platform/xdg/trash_emptying_child.hpp"
#include "platform/xdg/trash_emptying_process.hpp"
#include "support/event_loop.hpp"
#include "support/fuse_share.hpp"
#include "support/held_to_file_permissions.hpp"
#include "support/process_table.hpp"
#include "support/temp_folder.hpp"
#include "support/test_mount.hpp"
#include "support/trash_fixture.hpp"

namespace vesk {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using Names = std::vector<std::string>;
using testing::namesIn;
using testing::runUntil;

// The kernel's mount table, read and parsed as the application reads it, cut to the mounts
// under one folder of the test: no Trash of the machine's own drives is touched.
class MountsUnder final : public MountTable {
 public:
  explicit MountsUnder(fs::path root) : root_(std::move(root)) {}
  std::optional<std::vector<MountedFileSystem>> fileSystems() const override {
    auto all = ProcMountTable().fileSystems();
    if (all)
      std::erase_if(*all, [this](const MountedFileSystem& system) {
        return !system.point.string().starts_with(root_.string() + "/");
      });
    return all;
  }

 private:
  fs::path root_;
};

// The children of this process that have ended and are not reaped.
std::vector<pid_t> zombieChildren() {
  std::vector<pid_t> out;
  for (const auto& process : testing::processTable())
    if (process.parent == ::getpid() && process.state == "Z") out.push_back(process.pid);
  return out;
}

// The files the process may open at once cut to `most` while this lives.
class FewDescriptors {
 public:
  explicit FewDescriptors(rlim_t most) {
    ::getrlimit(RLIMIT_NOFILE, &saved_);
    rlimit few = saved_;
    few.rlim_cur = most;
    lowered_ = ::setrlimit(RLIMIT_NOFILE, &few) == 0;
  }
  ~FewDescriptors() {
    if (lowered_) ::setrlimit(RLIMIT_NOFILE, &saved_);
  }
  FewDescriptors(const FewDescriptors&) = delete;
  FewDescriptors& operator=(const FewDescriptors&) = delete;

  bool lowered() const { return lowered_; }

 private:
  rlimit saved_{};
  bool lowered_ = false;
};

class TrashEmptyingTest : public ::testing::Test {
 protected:
  // Each test starts from an empty home trash, and leaves one.
  void SetUp() override { ASSERT_EQ(xdg::emptyTrashFolder(homeTrash), std::vector<TrashProblem>{}); }
  void TearDown() override { xdg::emptyTrashFolder(homeTrash); }

  // AProcessEndsWhileItsEmptyingIsStuckOnAShare on a share of that kind.
  void endsWhileStuckOn(testing::FuseShare::Kind kind);

  // A file moved to the home trash through GIO, as the launcher's Move to Trash does.
  void trashAFile(const std::string& name) {
    const fs::path file = desktop.root / name;
    testing::put(file, "draft");
    ASSERT_EQ(workspace.moveToTrash(file.string()), std::nullopt);
    ASSERT_EQ(namesIn(homeTrash, "files"), Names{name});
  }

  const testing::DesktopSession& desktop = testing::DesktopSession::get();
  const fs::path homeTrash = desktop.root / "data-home/Trash";
  testing::TempFolder drives;
  GioWorkspace workspace{std::make_shared<MountsUnder>(drives.path())};
  testing::FakeScheduler scheduler;
  testing::RecordingProcessLauncher processes{scheduler};
  testing::ScriptedAlerts alerts;
  testing::RecordingNotifications notifications;
  ItemActions actions{ItemActionServices{workspace, processes, alerts, notifications}};
};

TEST_F(TrashEmptyingTest, TheHomeTrashIsEmptiedOffTheMainThreadAndTheOutcomeToldOnIt) {
  trashAFile("report.txt");
  std::optional<std::vector<TrashProblem>> told;
  std::thread::id toldOn;
  workspace.emptyTrash([&](std::vector<TrashProblem> problems) {
    told = std::move(problems);
    toldOn = std::this_thread::get_id();
  });
  EXPECT_FALSE(told) << "the call returns before the Trash is emptied";
  ASSERT_TRUE(runUntil([&] { return told.has_value(); }, 20'000));
  EXPECT_EQ(*told, std::vector<TrashProblem>{});
  EXPECT_EQ(toldOn, std::this_thread::get_id());
  EXPECT_EQ(namesIn(homeTrash, "files"), Names{});
  EXPECT_EQ(namesIn(homeTrash, "info"), Names{});
}

TEST_F(TrashEmptyingTest, TheTrashOfASecondFileSystemIsEmptiedTooAndWhatStaysIsNamed) {
  const fs::path drive = drives / "second drive";  // a space, as mountinfo escapes it
  const auto mounted = testing::TestMount::tmpfs(drive);
  if (mounted.failure()) GTEST_SKIP() << *mounted.failure();
  const fs::path driveTrash = drive / (".Trash-" + std::to_string(::getuid()));
  testing::trashFile(driveTrash, "b.txt");
  fs::create_directories(driveTrash / "files/photos/locked");
  testing::put(driveTrash / "files/photos/locked/a.jpg", "jpeg");
  testing::put(driveTrash / "info/photos.trashinfo", "[Trash Info]\nPath=/home/ada/photos\n");
  fs::permissions(driveTrash / "files/photos/locked", fs::perms::owner_read | fs::perms::owner_exec);
  trashAFile("report.txt");

  {
    testing::HeldToFilePermissions asAUser;
    actions.runSystemCommand(SystemCommand::emptyTrash);
    ASSERT_TRUE(runUntil([&] { return !notifications.posted().empty(); }, 20'000));
  }
  fs::permissions(driveTrash / "files/photos/locked", fs::perms::owner_all);
  EXPECT_EQ(alerts.shown.size(), 1u) << "Empty Trash asks first";
  EXPECT_EQ(namesIn(homeTrash, "files"), Names{});
  EXPECT_EQ(namesIn(driveTrash, "files"), Names{"photos"});
  EXPECT_EQ(namesIn(driveTrash, "info"), Names{"photos.trashinfo"});
  EXPECT_EQ(notifications.posted(),
            (std::vector<std::pair<std::string, std::string>>{
                {"\u201cphotos/locked/a.jpg\u201d could not be deleted from the Trash", "Permission denied"}}));
}

// `gio trash project`, where project/ holds a bind mount of a folder kept elsewhere, or such a
// mount straight into the Trash's files/: Empty Trash leaves the mount, says so, and the folder
// the mount shows keeps what it holds. GIO's threads rule out a mount namespace of the test's
// own, so the mount is made in the test's and undone when each case ends.
TEST_F(TrashEmptyingTest, ABindMountInsideTheTrashIsLeftAndWhatItShowsKept) {
  struct Case {
    const char* what;
    const char* trashed;    // a folder moved to the Trash through GIO
    const char* mountedAt;  // in the Trash's files/
  };
  const Case cases[] = {
      {"a mount inside a trashed folder", "project", "project/share"},
      {"a mount straight into files/", "data", "data"},
  };
  const fs::path shared = drives / "shared-data";
  fs::create_directories(shared / "inside");
  testing::put(shared / "inside/photo.jpg", "jpeg");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    notifications.clear();
    fs::create_directories(desktop.root / c.trashed);
    testing::put(desktop.root / c.trashed / "notes.txt", "notes");
    ASSERT_EQ(workspace.moveToTrash((desktop.root / c.trashed).string()), std::nullopt);
    {
      const auto mounted = testing::TestMount::bind(shared, homeTrash / "files" / c.mountedAt);
      if (mounted.failure()) GTEST_SKIP() << *mounted.failure();
      actions.runSystemCommand(SystemCommand::emptyTrash);
      ASSERT_TRUE(runUntil([&] { return !notifications.posted().empty(); }, 20'000));
    }
    EXPECT_EQ(notifications.posted(), (std::vector<std::pair<std::string, std::string>>{
                                          {"\u201c" + std::string(c.mountedAt) + "\u201d was left in the Trash",
                                           "Another file system is mounted there"}}));
    EXPECT_EQ(testing::contents(shared / "inside/photo.jpg"), "jpeg");
    EXPECT_EQ(namesIn(homeTrash, "files"), Names{c.trashed});
    EXPECT_EQ(namesIn(homeTrash, "info"), Names{std::string(c.trashed) + ".trashinfo"});
    if (std::string(c.mountedAt) != c.trashed) {
      EXPECT_FALSE(fs::exists(homeTrash / "files" / c.trashed / "notes.txt")) << "the rest of the folder went";
    }
    ASSERT_EQ(xdg::emptyTrashFolder(homeTrash), std::vector<TrashProblem>{}) << "unmounted, it goes";
  }
}

TEST_F(TrashEmptyingTest, AChainOfTwentyThousandFoldersIsEmptiedWithAThousandDescriptors) {
  ASSERT_GE(::close(testing::makeFolderChain(homeTrash / "files/chain", 20'000)), 0);
  testing::put(homeTrash / "info/chain.trashinfo", "[Trash Info]\nPath=/home/ada/chain\n");
  std::optional<std::vector<TrashProblem>> told;
  {
    FewDescriptors few(1024);
    ASSERT_TRUE(few.lowered());
    workspace.emptyTrash([&](std::vector<TrashProblem> problems) { told = std::move(problems); });
    ASSERT_TRUE(runUntil([&] { return told.has_value(); }, 60'000));
  }
  EXPECT_EQ(*told, std::vector<TrashProblem>{});
  EXPECT_EQ(namesIn(homeTrash, "files"), Names{});
  EXPECT_EQ(namesIn(homeTrash, "info"), Names{});
}

// Kills the share's program unless disarmed within `cap`: what it holds then ends with an error,
// so that a wait for it fails the test instead of holding it for good.
class ShareWatchdog {
 public:
  ShareWatchdog(pid_t share, std::chrono::seconds cap)
      : thread_([this, share, cap] {
          std::unique_lock lock(mutex_);
          if (!changed_.wait_for(lock, cap, [this] { return disarmed_; })) ::kill(share, SIGKILL);
        }) {}
  ~ShareWatchdog() { disarm(); }
  ShareWatchdog(const ShareWatchdog&) = delete;
  ShareWatchdog& operator=(const ShareWatchdog&) = delete;

  void disarm() {
    {
      const std::lock_guard lock(mutex_);
      disarmed_ = true;
    }
    changed_.notify_all();
    if (thread_.joinable()) thread_.join();
  }

 private:
  std::mutex mutex_;
  std::condition_variable changed_;
  bool disarmed_ = false;
  std::thread thread_;
};

// A share whose trashed item never answers when looked at: the emptying's child is stuck there
// in the kernel, and the workspace goes all the same within a moment. The emptying kills the
// child and ends without waiting for it, with what it owned, while the share still holds the
// child; it tells no one.
TEST_F(TrashEmptyingTest, AWorkspaceGoesAtOnceWhileItsEmptyingIsStuckOnAShare) {
  testing::FuseShare share(drives / "dead share", testing::FuseShare::Kind::stuck);
  if (share.failure()) GTEST_SKIP() << *share.failure();
  auto mounts = std::make_shared<MountsUnder>(drives.path());
  const std::weak_ptr<MountsUnder> emptyingHolds = mounts;
  auto stuck = std::make_unique<GioWorkspace>(std::move(mounts));
  bool told = false;
  stuck->emptyTrash([&](std::vector<TrashProblem>) { told = true; });
  ASSERT_TRUE(share.awaitLine("stuck", std::chrono::seconds(60)));

  std::chrono::milliseconds took{};
  {
    ShareWatchdog watchdog(share.program(), std::chrono::seconds(20));
    const auto start = std::chrono::steady_clock::now();
    stuck.reset();
    took = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start);
  }
  EXPECT_LT(took.count(), 2'000) << "ms for the workspace to go";
  EXPECT_TRUE(runUntil([&] { return emptyingHolds.expired(); }, 5'000)) << "the emptying ends, leaving its child";
  // A program started afresh, not a copy of this one: it holds no lock another thread of this
  // one held as it started.
  const std::string asked = " " + std::string(xdg::kTrashChildOption) + " mount " + (drives / "dead share").string();
  const auto table = testing::processTable();
  EXPECT_TRUE(std::any_of(table.begin(), table.end(), [&asked](const testing::ProcessEntry& process) {
    return process.parent == ::getpid() && process.state == "D" && process.command.ends_with(asked);
  })) << "the child is still held in the share, in the kernel";
  testing::runFor(50);
  EXPECT_FALSE(told) << "no one is told once the workspace is gone";
}

// The same in a process of its own, which returns from main while its emptying is stuck, on a
// share whose trashed item does not answer or on one where nothing answers: it
// ends within five seconds.
TEST_F(TrashEmptyingTest, AProcessEndsWhileItsEmptyingIsStuckOnAShare) {
  for (const auto kind : {testing::FuseShare::Kind::stuck, testing::FuseShare::Kind::dead}) {
    SCOPED_TRACE(kind == testing::FuseShare::Kind::stuck ? "its item does not answer" : "nothing answers");
    endsWhileStuckOn(kind);
    if (HasFatalFailure() || IsSkipped()) return;
  }
}

void TrashEmptyingTest::endsWhileStuckOn(testing::FuseShare::Kind kind) {
  const fs::path mountPoint = drives / "dead share";
  testing::FuseShare share(mountPoint, kind);
  if (share.failure()) GTEST_SKIP() << *share.failure();
  QProcess program;
  program.start(VESK_TRASH_QUIT_BINARY, {QString::fromStdString(mountPoint.string())});
  ASSERT_TRUE(program.waitForStarted());
  ASSERT_TRUE(share.awaitLine("stuck", std::chrono::seconds(60)));

  ShareWatchdog watchdog(share.program(), std::chrono::seconds(20));
  const auto start = std::chrono::steady_clock::now();
  program.closeWriteChannel();
  const bool ended = program.waitForFinished(20'000);
  const auto took = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start);
  watchdog.disarm();
  if (!ended) program.kill();
  ASSERT_TRUE(ended);
  EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
  EXPECT_EQ(program.exitCode(), 0);
  EXPECT_LT(took.count(), 5'000) << "ms from the quit to the process's end";
}

// A share whose server has gone (nothing on it answers), mounted outside the home
// folder: Empty Trash empties the home trash within seconds all the same and names the share;
// a second Empty Trash names it at once and leaves no second process stuck there.
TEST_F(TrashEmptyingTest, AShareThatDoesNotAnswerIsNamedAndTheHomeTrashEmptiedAllTheSame) {
  testing::FuseShare share(drives / "dead share", testing::FuseShare::Kind::dead);
  if (share.failure()) GTEST_SKIP() << *share.failure();
  for (int i = 0; i < 300; ++i) testing::trashFile(homeTrash, "file " + std::to_string(i) + ".txt");
  const std::string named = "The file system at " + (drives / "dead share").string();

  const auto start = std::chrono::steady_clock::now();
  actions.runSystemCommand(SystemCommand::emptyTrash);
  ASSERT_TRUE(runUntil([&] { return namesIn(homeTrash, "files").empty(); }, 20'000))
      << namesIn(homeTrash, "files").size() << " files stayed in the home trash";
  const auto emptied = std::chrono::steady_clock::now();
  ASSERT_TRUE(runUntil([&] { return !notifications.posted().empty(); }, 30'000));
  const auto told = std::chrono::steady_clock::now();
  auto ms = [&](auto at) { return std::chrono::duration_cast<std::chrono::milliseconds>(at - start).count(); };
  std::cout << "home trash emptied after " << ms(emptied) << " ms, the share named after " << ms(told) << " ms\n";
  EXPECT_LT(ms(emptied), 10'000);
  EXPECT_EQ(namesIn(homeTrash, "info"), Names{});
  EXPECT_EQ(notifications.posted(), (std::vector<std::pair<std::string, std::string>>{
                                        {"The Trash could not be emptied completely",
                                         named + " did not answer within 5 seconds, so its Trash was left alone."}}));
  ASSERT_TRUE(share.awaitLine("stuck", std::chrono::seconds(1))) << "the share was looked at";

  notifications.clear();
  const std::size_t childrenBefore = testing::childrenOf(::getpid());
  const auto again = std::chrono::steady_clock::now();
  actions.runSystemCommand(SystemCommand::emptyTrash);
  ASSERT_TRUE(runUntil([&] { return !notifications.posted().empty(); }, 20'000));
  const auto tookAgain =
      std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - again).count();
  std::cout << "the second try named the share after " << tookAgain << " ms\n";
  EXPECT_LT(tookAgain, 4'000) << "the share is not waited for again";
  EXPECT_EQ(notifications.posted(),
            (std::vector<std::pair<std::string, std::string>>{
                {"The Trash could not be emptied completely",
                 named + " has not answered since an earlier Empty Trash, so its Trash was left alone."}}));
  EXPECT_FALSE(share.awaitLine("stuck", std::chrono::milliseconds(500))) << "nothing more looked at the share";
  EXPECT_LE(testing::childrenOf(::getpid()), childrenBefore) << "no second process stuck in the share";
}

// A share that takes 60 ms to answer each deletion, a trashed folder of 300 files on it: the
// emptying goes on for as long as the share answers, well past the silence allowed, empties it
// all and tells of nothing left; its process is reaped.
TEST_F(TrashEmptyingTest, AShareThatAnswersSlowlyIsEmptiedToItsEnd) {
  const fs::path mountPoint = drives / "slow share";
  testing::FuseShare share(mountPoint, testing::FuseShare::Slow{.files = 300, .perDeletion = 60ms});
  if (share.failure()) GTEST_SKIP() << *share.failure();
  const fs::path trash = mountPoint / (".Trash-" + std::to_string(::getuid()));
  ASSERT_EQ(namesIn(trash / "files", "slow").size(), 300u);

  std::optional<std::vector<TrashProblem>> told;
  const auto start = std::chrono::steady_clock::now();
  workspace.emptyTrash([&](std::vector<TrashProblem> problems) { told = std::move(problems); });
  ASSERT_TRUE(runUntil([&] { return told.has_value(); }, 120'000));
  const auto took =
      std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start).count();
  std::cout << "302 deletions of 60 ms each emptied the share's Trash in " << took << " ms\n";
  EXPECT_EQ(*told, std::vector<TrashProblem>{});
  EXPECT_EQ(namesIn(trash, "files"), Names{});
  EXPECT_EQ(namesIn(trash, "info"), Names{});
  EXPECT_GT(took, xdg::kMountTrashSilence.count()) << "the share answered for longer than the silence allowed";
  EXPECT_EQ(zombieChildren(), std::vector<pid_t>{});
}

// The same share going silent after 20 deletions: it is named as having stopped answering, and
// its process, killed and held in the share, is reaped once the share lets go of it, with no Empty
// Trash to come for it.
TEST_F(TrashEmptyingTest, AShareThatStopsAnsweringPartwayIsNamedAndItsProcessReapedOnceItLetsGo) {
  const fs::path mountPoint = drives / "slow share";
  testing::FuseShare share(mountPoint,
                           testing::FuseShare::Slow{.files = 300, .perDeletion = 60ms, .answeredDeletions = 20});
  if (share.failure()) GTEST_SKIP() << *share.failure();

  const auto start = std::chrono::steady_clock::now();
  actions.runSystemCommand(SystemCommand::emptyTrash);
  ASSERT_TRUE(runUntil([&] { return !notifications.posted().empty(); }, 60'000));
  const auto took =
      std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start).count();
  std::cout << "the share that went silent was named after " << took << " ms\n";
  EXPECT_EQ(notifications.posted(),
            (std::vector<std::pair<std::string, std::string>>{
                {"The Trash could not be emptied completely",
                 "The file system at " + mountPoint.string() +
                     " stopped answering partway: nothing came for 5 seconds, so the rest of its Trash was left "
                     "alone."}}));
  ASSERT_TRUE(share.awaitLine("stuck", std::chrono::seconds(1))) << "the share went silent";
  std::vector<pid_t> held;
  for (const auto& process : testing::processTable())
    if (process.parent == ::getpid() && process.pid != share.program() && process.state == "D")
      held.push_back(process.pid);
  ASSERT_EQ(held.size(), 1u) << "the emptying's process, held in the share";

  share.release();
  const fs::path heldEntry = "/proc/" + std::to_string(held[0]);
  EXPECT_TRUE(runUntil([&] { return !fs::exists(heldEntry); }, 20'000))
      << "the process is reaped once the share lets go of it, not left a zombie";
  EXPECT_EQ(zombieChildren(), std::vector<pid_t>{});
}

}  // namespace
}  // namespace vesk
