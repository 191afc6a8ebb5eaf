// Keys into native windows through the RemoteDesktop portal, against a fake portal on the
// private session bus: the keyboard is asked for until revoked, the desktop's permission is
// kept 0600 in the data folder and given back by the next run, a refusal reaches nothing, and Ctrl+V goes as keysyms,
// each once the portal has answered the one before.
#include "platform/dbus/portal_remote_desktop.hpp"

#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <sstream>

#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusPendingCall>
#include <QDBusVirtualObject>

#include "support/event_loop.hpp"
#include "support/temp_folder.hpp"

namespace vesk {
namespace {

constexpr const char* service = "org.freedesktop.portal.Desktop";
constexpr const char* path = "/org/freedesktop/portal/desktop";

// The portal's RemoteDesktop as the desktop plays it: every request answered at once with
// `startResponse` for Start, a new restore token at each start; each call recorded. While
// `holdKeys` is set, keys are answered only by answerHeldKeys().
class FakeRemoteDesktopPortal final : public QDBusVirtualObject {
 public:
  FakeRemoteDesktopPortal() : bus_(QDBusConnection::connectToBus(QDBusConnection::SessionBus, "vesk-fake-portal")) {
    bus_.registerVirtualObject(path, this, QDBusConnection::SubPath);
    registered_ = bus_.registerService(service);
  }
  ~FakeRemoteDesktopPortal() override {
    bus_.unregisterService(service);
    bus_.unregisterObject(path);
    QDBusConnection::disconnectFromBus("vesk-fake-portal");
  }

  bool registered() const { return registered_; }
  std::vector<QDBusMessage> calls(const QString& member) const {
    std::lock_guard lock(mutex_);
    std::vector<QDBusMessage> found;
    for (const QDBusMessage& call : calls_) {
      if (call.member() == member) found.push_back(call);
    }
    return found;
  }
  std::uint32_t startResponse = 0;
  std::atomic<bool> holdKeys = false;
  void answerHeldKeys() {
    std::vector<QDBusMessage> held;
    {
      std::lock_guard lock(mutex_);
      held.swap(heldKeys_);
    }
    for (const QDBusMessage& key : held) bus_.send(key.createReply());
  }
  // Returns once the portal has handled everything `client` sent before (it answers on this
  // thread's event loop).
  bool roundTrip(QDBusConnection client) const {
    QDBusPendingCall ping =
        client.asyncCall(QDBusMessage::createMethodCall(service, path, "io.github.VeskLauncher.Test", "Ping"));
    return testing::runUntil([&] { return ping.isFinished(); }, 10'000);
  }

  QString introspect(const QString&) const override { return {}; }
  bool handleMessage(const QDBusMessage& message, const QDBusConnection& connection) override {
    {
      std::lock_guard lock(mutex_);
      calls_.push_back(message);
    }
    const QString sender = message.service().mid(1).replace('.', '_');
    const QList<QVariant> arguments = message.arguments();
    const QVariantMap options = arguments.isEmpty() ? QVariantMap() : qdbus_cast<QVariantMap>(arguments.last());
    const QString member = message.member();
    if (member == "NotifyKeyboardKeysym" && holdKeys) {
      std::lock_guard lock(mutex_);
      heldKeys_.push_back(message);
      return true;
    }
    if (member != "CreateSession" && member != "SelectDevices" && member != "Start") {
      connection.send(message.createReply());
      return true;
    }
    const QString request = QString("%1/request/%2/%3").arg(path, sender, options.value("handle_token").toString());
    connection.send(message.createReply(QVariant::fromValue(QDBusObjectPath(request))));
    std::uint32_t response = 0;
    QVariantMap results;
    if (member == "CreateSession") {
      results["session_handle"] =
          QString("%1/session/%2/%3").arg(path, sender, options.value("session_handle_token").toString());
    } else if (member == "Start") {
      response = startResponse;
      results["devices"] = 1u;
      results["restore_token"] = QString("token-%1").arg(++starts_);
    }
    QDBusMessage answer = QDBusMessage::createSignal(request, "org.freedesktop.portal.Request", "Response");
    answer.setArguments({response, results});
    connection.send(answer);
    return true;
  }

 private:
  QDBusConnection bus_;
  bool registered_ = false;
  mutable std::mutex mutex_;
  std::vector<QDBusMessage> calls_;
  std::vector<QDBusMessage> heldKeys_;
  int starts_ = 0;
};

class PortalRemoteDesktopTest : public ::testing::Test {
 protected:
  std::optional<bool> reachable(PortalRemoteDesktop& keys) {
    std::optional<bool> answer;
    keys.whenReachable([&](bool reached) { answer = reached; });
    testing::runUntil([&] { return answer.has_value(); }, 10'000);
    return answer;
  }
  std::string token() const {
    std::ifstream in(tokenFile);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }
  QVariantMap selectedDevices(std::size_t index) const {
    auto calls = portal.calls("SelectDevices");
    return index < calls.size() ? qdbus_cast<QVariantMap>(calls[index].arguments().last()) : QVariantMap();
  }

  FakeRemoteDesktopPortal portal;
  testing::TempFolder data;
  std::filesystem::path tokenFile = data.path() / "remote-desktop-token";
};

TEST_F(PortalRemoteDesktopTest, TheKeyboardIsAskedForOnceAndThePermissionIsKeptForTheNextRun) {
  ASSERT_TRUE(portal.registered());
  {
    PortalRemoteDesktop keys(QDBusConnection::sessionBus(), tokenFile);
    EXPECT_EQ(reachable(keys), true);
    QVariantMap asked = selectedDevices(0);
    EXPECT_EQ(asked.value("types").toUInt(), 1u);  // the keyboard alone
    EXPECT_EQ(asked.value("persist_mode").toUInt(), 2u);
    EXPECT_FALSE(asked.contains("restore_token"));
    EXPECT_EQ(token(), "token-1");
    EXPECT_EQ(std::filesystem::status(tokenFile).permissions(),
              std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
    EXPECT_EQ(reachable(keys), true);
    EXPECT_EQ(portal.calls("Start").size(), 1u) << "one session serves every insertion";
  }
  PortalRemoteDesktop nextRun(QDBusConnection::sessionBus(), tokenFile);
  EXPECT_EQ(reachable(nextRun), true);
  EXPECT_EQ(selectedDevices(1).value("restore_token").toString(), "token-1");
  EXPECT_EQ(token(), "token-2") << "each start spends its token and gives a new one";
}

TEST_F(PortalRemoteDesktopTest, CtrlVGoesAsKeysymsOfTheSessionEachOnceThePortalAnsweredTheOneBefore) {
  std::ofstream(tokenFile) << "token-0";  // allowed before: the desktop asks nothing
  PortalRemoteDesktop keys(QDBusConnection::sessionBus(), tokenFile);
  keys.postKey(9, EventFlags::command);  // before a session: nowhere to go
  ASSERT_EQ(reachable(keys), true);
  portal.holdKeys = true;
  keys.postKey(9, EventFlags::command);
  auto keysSent = [&] { return portal.calls("NotifyKeyboardKeysym").size(); };
  for (std::size_t sent = 1; sent <= 4; ++sent) {
    ASSERT_TRUE(testing::runUntil([&] { return keysSent() >= sent; }, 10'000));
    ASSERT_TRUE(portal.roundTrip(QDBusConnection::sessionBus()));
    // The portal handles calls on threads of its own: one sent before this was answered
    // could reach the desktop first.
    ASSERT_EQ(keysSent(), sent) << "a key went before the portal answered the one before it";
    portal.answerHeldKeys();
  }
  const QString session = qdbus_cast<QDBusObjectPath>(portal.calls("Start")[0].arguments()[0]).path();
  std::vector<std::pair<int, std::uint32_t>> sent;
  for (const QDBusMessage& call : portal.calls("NotifyKeyboardKeysym")) {
    EXPECT_EQ(qdbus_cast<QDBusObjectPath>(call.arguments()[0]).path(), session);
    sent.emplace_back(call.arguments()[2].toInt(), call.arguments()[3].toUInt());
  }
  constexpr int controlL = 0xffe3, v = 0x76;
  EXPECT_EQ(sent, (std::vector<std::pair<int, std::uint32_t>>{{controlL, 1}, {v, 1}, {v, 0}, {controlL, 0}}));
}

TEST_F(PortalRemoteDesktopTest, ARefusalReachesNothingAndKeepsNoPermission) {
  portal.startResponse = 1;  // the user said no
  PortalRemoteDesktop keys(QDBusConnection::sessionBus(), tokenFile);
  EXPECT_EQ(reachable(keys), false);
  keys.postKey(9, EventFlags::command);
  // A second question goes to the portal after anything the key sent, and is refused too.
  EXPECT_EQ(reachable(keys), false);
  EXPECT_TRUE(portal.calls("NotifyKeyboardKeysym").empty());
  EXPECT_FALSE(std::filesystem::exists(tokenFile));
  ASSERT_TRUE(testing::runUntil([&] { return portal.calls("Close").size() == 2; }, 10'000))
      << "each refused session is closed";
}

}  // namespace
}  // namespace vesk
