// An item nothing on the desktop can open: the user is told so by a desktop notification,
// through the real GIO workspace and the session bus's notification server.
#include <gtest/gtest.h>

#include <fstream>

#include "app_dbus/desktop_session.hpp"
#include "app_dbus/fake_notification_server.hpp"
#include "launcher/item_actions.hpp"
#include "platform/dbus/dbus_notifications.hpp"
#include "platform/gio/gio_workspace.hpp"
#include "platform/testing/fake_scheduler.hpp"
#include "platform/testing/recording_notifications.hpp"
#include "platform/testing/recording_process_launcher.hpp"
#include "platform/testing/scripted_alerts.hpp"
#include "support/event_loop.hpp"
#include "support/search_items.hpp"

namespace vesk {
namespace {

namespace fs = std::filesystem;
using testing::DesktopSession;

using testing::item;

TEST(NothingToOpen, ANotificationSaysThatNoApplicationCanOpenTheItem) {
  // This desktop has applications for plain text and folders only: no browser, no viewer
  // of pictures.
  const fs::path folder = DesktopSession::get().root / "nothing-to-open";
  fs::create_directories(folder);
  const std::string picture = (folder / "holiday.png").string();
  std::ofstream(picture) << "\x89PNG\r\n\x1a\n";

  const auto server = testing::fakeNotificationServer();
  ASSERT_TRUE(server->registered());
  GioWorkspace workspace;
  testing::RecordingNotifications unshown;
  DBusNotifications notifications(QDBusConnection::sessionBus(), unshown);
  testing::FakeScheduler scheduler;
  testing::RecordingProcessLauncher processes{scheduler};
  testing::ScriptedAlerts alerts;
  ItemActions actions{ItemActionServices{workspace, processes, alerts, notifications}};

  struct Case {
    SearchItem item;
    std::string summary;
  };
  const Case cases[] = {
      {item(ItemKind::webSearch, {}, "https://duckduckgo.com/?q=vesk"),
       "No application can open \u201chttps://duckduckgo.com/?q=vesk\u201d."},
      {item(ItemKind::file, picture, {}), "No application can open \u201choliday.png\u201d."},
  };
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    actions.openItem(cases[i].item);
    ASSERT_TRUE(testing::runUntil([&] { return server->calls("Notify").size() == i + 1; }, 5000)) << cases[i].summary;
    const QList<QVariant> arguments = server->calls("Notify")[i].arguments();
    ASSERT_EQ(arguments.size(), 8);
    EXPECT_EQ(arguments[3].toString().toStdString(), cases[i].summary);
  }

  // Something that opens is not announced.
  const std::string notes = (folder / "notes.txt").string();
  std::ofstream(notes) << "plain text\n";
  actions.openItem(item(ItemKind::file, notes, {}));
  EXPECT_TRUE(DesktopSession::get().takeArguments("default"));
  // The bus delivers one connection's messages in the order sent: a notification about the
  // file would reach the server before this one.
  notifications.post("after the file", "");
  ASSERT_TRUE(testing::runUntil([&] { return server->calls("Notify").size() > std::size(cases); }, 5000));
  EXPECT_EQ(server->calls("Notify").size(), std::size(cases) + 1);
  EXPECT_EQ(server->calls("Notify").back().arguments()[3].toString().toStdString(), "after the file");
  EXPECT_TRUE(unshown.posted().empty());
  fs::remove_all(folder);
}

}  // namespace
}  // namespace vesk
