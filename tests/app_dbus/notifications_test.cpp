#include "platform/dbus/dbus_notifications.hpp"

#include <gtest/gtest.h>

#include <thread>

#include <QStringList>
#include <QVariantMap>

#include "app_dbus/fake_notification_server.hpp"
#include "platform/notice_text.hpp"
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

// Each post is said once on standard error, whatever takes it, on one line with its controls
// escaped and a script's megabytes cut at a bound that says how much was left out; the server
// is given the first few lines, and the fallback what standard error got.
TEST(DBusNotificationsTest, EachPostIsSaidOnceOnStandardErrorAndAFewLinesReachTheServer) {
  const auto server = testing::fakeNotificationServer();
  ASSERT_TRUE(server->registered());
  testing::RecordingNotifications fallback;
  DBusNotifications notifications(QDBusConnection::sessionBus(), fallback);
  std::string output;
  for (int line = 0; output.size() < 15 * 1024 * 1024; ++line) output += "line " + std::to_string(line) + "\n";

  ::testing::internal::CaptureStderr();
  notifications.post("\u201cbad\x1b]0;owned\x07\u202Etxt\u201d failed", output);
  notifications.post("Copied", "");
  const std::string said = ::testing::internal::GetCapturedStderr();
  ASSERT_TRUE(testing::runUntil([&] { return server->calls("Notify").size() == 2; }, 5000));

  // (Qt may have its say there too.)
  const std::string opening = "Vesk Launcher: \u201cbad\\x1b]0;owned\\x07\\u202etxt\u201d failed: line 0\\nline 1\\n";
  const std::size_t start = said.find(opening);
  ASSERT_NE(start, std::string::npos) << said.substr(0, 200);
  EXPECT_EQ(said.find(opening, start + 1), std::string::npos) << "said twice";
  const std::size_t end = said.find('\n', start);
  ASSERT_NE(end, std::string::npos);
  EXPECT_LT(end - start, 4 * kLongestKeptNoticePart) << "the line is not cut";
  EXPECT_TRUE(said.substr(start, end - start).ends_with(" more bytes not shown)")) << said.substr(end - 80, 80);
  EXPECT_EQ(said.substr(end + 1, 22), "Vesk Launcher: Copied\n");
  EXPECT_EQ(said.find("Vesk Launcher: Copied\n", end + 2), std::string::npos) << "said twice";

  const QList<QVariant> notify = server->calls("Notify")[0].arguments();
  EXPECT_EQ(notify[3].toString().toStdString(), "\u201cbad\\x1b]0;owned\\x07\\u202etxt\u201d failed");
  EXPECT_EQ(notify[4].toString().toStdString(), "line 0\nline 1\nline 2\nline 3\nline 4\nline 5\u2026");
  EXPECT_TRUE(fallback.posted().empty());
}

// A notice no longer true is closed on the server by the number it gave, also when it is
// withdrawn before the server has answered; the fallback is told as well.
TEST(DBusNotificationsTest, AWithdrawnNoticeIsClosedByTheNumberTheServerGaveIt) {
  const auto server = testing::fakeNotificationServer();
  ASSERT_TRUE(server->registered());
  testing::RecordingNotifications fallback;
  DBusNotifications notifications(QDBusConnection::sessionBus(), fallback);
  notifications.post("first", "");
  notifications.post("No tray", "This desktop has no tray.");
  ASSERT_TRUE(testing::runUntil([&] { return server->calls("Notify").size() == 2; }, 5000));
  // Answered in turn, 1 and 2.
  notifications.withdraw("No tray", "This desktop has no tray.");
  ASSERT_TRUE(testing::runUntil([&] { return server->calls("CloseNotification").size() == 1; }, 5000));
  EXPECT_EQ(server->calls("CloseNotification")[0].arguments(), QList<QVariant>{QVariant::fromValue(quint32(2))});

  // Withdrawn at once after it is posted, before the server could answer.
  notifications.post("fourth", "soon untrue");
  notifications.withdraw("fourth", "soon untrue");
  ASSERT_TRUE(testing::runUntil([&] { return server->calls("CloseNotification").size() == 2; }, 5000));
  EXPECT_EQ(server->calls("CloseNotification")[1].arguments(), QList<QVariant>{QVariant::fromValue(quint32(3))});
  // What was never posted, or is gone, closes nothing.
  notifications.withdraw("No tray", "This desktop has no tray.");
  notifications.withdraw("never posted", "");
  notifications.post("last", "");
  ASSERT_TRUE(testing::runUntil([&] { return server->calls("Notify").size() == 4; }, 5000));
  EXPECT_EQ(server->calls("CloseNotification").size(), 2u);
  EXPECT_EQ(fallback.withdrawn().size(), 4u);
}

}  // namespace
}  // namespace vesk
