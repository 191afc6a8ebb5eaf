#include "platform/dbus/dbus_notifications.hpp"

#include <gtest/gtest.h>

#include <thread>

#include <QStringList>
#include <QVariantMap>

#include "app_dbus/fake_service.hpp"
#include "support/event_loop.hpp"

namespace vesk {
namespace {

using testing::FakeService;

TEST(DBusNotificationsTest, PostsReachTheNotificationServerFromAnyThread) {
  FakeService server("org.freedesktop.Notifications", "/org/freedesktop/Notifications");
  ASSERT_TRUE(server.registered());
  DBusNotifications notifications;
  std::thread([&] { notifications.post("Build done", "All 12 tests <passed> & \"more\""); }).join();
  notifications.post("", "empty title");
  ASSERT_TRUE(testing::runUntil([&] { return server.calls().size() == 2; }, 5000));

  QDBusMessage first = server.calls()[0];
  EXPECT_EQ(first.interface(), "org.freedesktop.Notifications");
  EXPECT_EQ(first.member(), "Notify");
  QList<QVariant> arguments = first.arguments();
  ASSERT_EQ(arguments.size(), 8);
  EXPECT_EQ(arguments[0].toString(), "Vesk Launcher");
  EXPECT_EQ(arguments[1].toUInt(), 0u);
  EXPECT_EQ(arguments[2].toString(), "");
  EXPECT_EQ(arguments[3].toString(), "Build done");
  EXPECT_EQ(arguments[4].toString(), "All 12 tests <passed> & \"more\"");
  EXPECT_EQ(first.signature(), "susssasa{sv}i");
  EXPECT_EQ(arguments[7].toInt(), -1);
  EXPECT_EQ(server.calls()[1].arguments()[3].toString(), "");
}

}  // namespace
}  // namespace vesk
