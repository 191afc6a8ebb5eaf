#include "platform/dbus/dbus_notifications.hpp"

#include <gtest/gtest.h>

#include <thread>

#include <QStringList>
#include <QVariantMap>

#include "app_dbus/fake_notification_server.hpp"
#include "platform/testing/recording_notifications.hpp"
#include "support/event_loop.hpp"

namespace vesk {
namespace {

using Posted = std::vector<std::pair<std::string, std::string>>;

TEST(DBusNotificationsTest, PostsReachTheNotificationServerFromAnyThread) {
  const auto server = testing::fakeNotificationServer();
  ASSERT_TRUE(server->registered());
  testing::RecordingNotifications fallback;
  DBusNotifications notifications(QDBusConnection::sessionBus(), fallback);
  std::thread([&] { notifications.post("Build done", "All 12 tests <passed> & \"more\""); }).join();
  notifications.post("", "empty title");
  ASSERT_TRUE(testing::runUntil([&] { return server->calls("Notify").size() == 2; }, 5000));

  QDBusMessage first = server->calls("Notify")[0];
  EXPECT_EQ(first.interface(), "org.freedesktop.Notifications");
  QList<QVariant> arguments = first.arguments();
  ASSERT_EQ(arguments.size(), 8);
  EXPECT_EQ(arguments[0].toString(), "Vesk Launcher");
  EXPECT_EQ(arguments[1].toUInt(), 0u);
  EXPECT_EQ(arguments[2].toString(), "");
  EXPECT_EQ(arguments[3].toString(), "Build done");
  // This server reads no markup: the body goes as it is.
  EXPECT_EQ(arguments[4].toString(), "All 12 tests <passed> & \"more\"");
  EXPECT_EQ(first.signature(), "susssasa{sv}i");
  EXPECT_EQ(arguments[7].toInt(), -1);
  EXPECT_EQ(server->calls("Notify")[1].arguments()[3].toString(), "");
  // The capabilities are asked once and kept.
  EXPECT_EQ(server->calls("GetCapabilities").size(), 1u);
  EXPECT_TRUE(fallback.posted().empty());
}

TEST(DBusNotificationsTest, BodiesAreEscapedExactlyWhenTheServerReadsMarkup) {
  struct Case {
    const char* body;
    const char* escaped;
  };
  const Case cases[] = {
      {"\u201c<b>x</b>.txt\u201d could not be deleted", "\u201c&lt;b&gt;x&lt;/b&gt;.txt\u201d could not be deleted"},
      {"a&amp;b", "a&amp;amp;b"},
      {"<a href=\"https://example.com\">here</a>", "&lt;a href=&quot;https://example.com&quot;&gt;here&lt;/a&gt;"},
      {"it's 3 > 2", "it&apos;s 3 &gt; 2"},
      {"Copied \u2014 press Ctrl+V to paste", "Copied \u2014 press Ctrl+V to paste"},
  };
  for (const bool markup : {false, true}) {
    SCOPED_TRACE(markup ? "body-markup" : "plain bodies");
    const auto server = testing::fakeNotificationServer(markup ? QStringList{"body", "body-markup", "body-hyperlinks"}
                                                               : QStringList{"body", "actions"});
    ASSERT_TRUE(server->registered());
    testing::RecordingNotifications fallback;
    DBusNotifications notifications(QDBusConnection::sessionBus(), fallback);
    for (const Case& each : cases) notifications.post("<i>title</i> & more", each.body);
    ASSERT_TRUE(testing::runUntil([&] { return server->calls("Notify").size() == std::size(cases); }, 5000));
    for (std::size_t i = 0; i < std::size(cases); ++i) {
      const QList<QVariant> arguments = server->calls("Notify")[i].arguments();
      // The summary is never markup.
      EXPECT_EQ(arguments[3].toString(), "<i>title</i> & more");
      EXPECT_EQ(arguments[4].toString().toStdString(), markup ? cases[i].escaped : cases[i].body);
    }
    EXPECT_TRUE(fallback.posted().empty());
  }
}

TEST(DBusNotificationsTest, WithoutAServerEveryPostGoesToTheFallbackAsItWasPosted) {
  testing::RecordingNotifications fallback;
  DBusNotifications notifications(QDBusConnection::sessionBus(), fallback);
  std::thread([&] { notifications.post("Trash", "\u201c<b>x</b>\u201d could not be deleted"); }).join();
  notifications.post("Copied \u2014 press Ctrl+V to paste", "");
  ASSERT_TRUE(testing::runUntil([&] { return fallback.posted().size() == 2; }, 5000));
  EXPECT_EQ(fallback.posted(), (Posted{{"Trash", "\u201c<b>x</b>\u201d could not be deleted"},
                                       {"Copied \u2014 press Ctrl+V to paste", ""}}));
}

TEST(DBusNotificationsTest, FollowsAServerThatStartsAndOneThatEnds) {
  testing::RecordingNotifications fallback;
  DBusNotifications notifications(QDBusConnection::sessionBus(), fallback);
  notifications.post("before any server", "");
  ASSERT_TRUE(testing::runUntil([&] { return fallback.posted().size() == 1; }, 5000));

  auto server = testing::fakeNotificationServer({"body", "body-markup"});
  ASSERT_TRUE(server->registered());
  notifications.post("with a server", "a<b");
  ASSERT_TRUE(testing::runUntil([&] { return server->calls("Notify").size() == 1; }, 5000));
  EXPECT_EQ(server->calls("Notify")[0].arguments()[4].toString(), "a&lt;b");

  // The server ends: what it can no longer take reaches the fallback, and so does what follows.
  server->leave();
  notifications.post("after the server", "a<b");
  notifications.post("later still", "");
  ASSERT_TRUE(testing::runUntil([&] { return fallback.posted().size() == 3; }, 5000));
  EXPECT_EQ(fallback.posted(), (Posted{{"before any server", ""}, {"after the server", "a<b"}, {"later still", ""}}));

  // Another server, which reads no markup, takes the posts from then on as they are.
  const auto plain = testing::fakeNotificationServer({"body"}, "vesk-fake-plain-notifications");
  ASSERT_TRUE(plain->registered());
  notifications.post("with another server", "a<b");
  ASSERT_TRUE(testing::runUntil([&] { return plain->calls("Notify").size() == 1; }, 5000));
  EXPECT_EQ(plain->calls("Notify")[0].arguments()[4].toString(), "a<b");
  EXPECT_EQ(fallback.posted().size(), 3u);
}

}  // namespace
}  // namespace vesk
