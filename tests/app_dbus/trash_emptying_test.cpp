// Empty Trash where GIO has no trash:/// (no gvfs; the program runs with GIO's local files
// only): the home trash and the Trash of a second mounted file system are emptied straight on
// the file systems, off the main thread, and what stays is named in a notification.
#include <gtest/gtest.h>

#include <unistd.h>

#include <thread>

#include "app_dbus/desktop_session.hpp"
#include "launcher/item_actions.hpp"
#include "platform/gio/gio_workspace.hpp"
#include "platform/testing/fake_scheduler.hpp"
#include "platform/testing/recording_notifications.hpp"
#include "platform/testing/recording_process_launcher.hpp"
#include "platform/testing/scripted_alerts.hpp"
#include "platform/xdg/proc_mount_table.hpp"
#include "support/event_loop.hpp"
#include "support/held_to_file_permissions.hpp"
#include "support/temp_folder.hpp"
#include "support/tmpfs_mount.hpp"
#include "support/trash_fixture.hpp"

namespace vesk {
namespace {

namespace fs = std::filesystem;
using Names = std::vector<std::string>;
using testing::namesIn;
using testing::runUntil;

// The kernel's mount table, read and parsed as the application reads it, cut to the mounts
// under one folder of the test: no Trash of the machine's own drives is touched.
class MountsUnder final : public MountTable {
 public:
  explicit MountsUnder(fs::path root) : root_(std::move(root)) {}
  std::optional<std::vector<fs::path>> mountPoints() const override {
    auto all = ProcMountTable().mountPoints();
    if (all)
      std::erase_if(*all, [this](const fs::path& point) { return !point.string().starts_with(root_.string() + "/"); });
    return all;
  }

 private:
  fs::path root_;
};

class TrashEmptyingTest : public ::testing::Test {
 protected:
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
  testing::TmpfsMount mounted(drive);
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

}  // namespace
}  // namespace vesk
