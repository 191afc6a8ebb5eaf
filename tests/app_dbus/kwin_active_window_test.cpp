// The active window as KWin's script tells it, against a KWin the test plays on the private
// session bus: the script is written 0600, loaded under the launcher's name (after any
// leftover of an earlier run) and started; reports count from KWin's bus name only; a KWin
// that leaves takes its active window with it; a KWin that refuses the script leaves the
// active application unknown; a window it reported can be activated again, request after
// request; the scripts are unloaded and their files removed at the end.
#include "platform/dbus/kwin_active_window.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <set>
#include <sstream>
#include <utility>

#include <QDBusConnection>
#include <QDBusMessage>

#include "app_dbus/fake_service.hpp"
#include "support/event_loop.hpp"
#include "support/temp_folder.hpp"

namespace vesk {
namespace {

// KWin's /Scripting as KWin 5.27 answers it, on a thread of its own as from its process, with
// the scripts named `leftovers` loaded. It refuses to load a script under a name that is
// taken. An unloaded script is deleted, and its name freed, when KWin's event loop comes round,
// which may be after a call already on its way: here once the next call is answered.
struct ScriptNames {
  std::set<QString> taken;
  std::set<QString> unloaded;
};
testing::FakeServiceOptions kwinScripting(const QString& connection = {}, std::set<QString> leftovers = {}) {
  auto names = std::make_shared<ScriptNames>(ScriptNames{.taken = std::move(leftovers)});
  return {.reply = [names](const QDBusMessage& call) -> QList<QVariant> {
            const std::set<QString> deleted = std::exchange(names->unloaded, {});
            const QString name = call.arguments().value(call.member() == "loadScript" ? 1 : 0).toString();
            QList<QVariant> answer;
            if (call.member() == "loadScript") answer = {names->taken.insert(name).second ? 7 : -1};
            if (call.member() == "isScriptLoaded") answer = {names->taken.contains(name)};
            if (call.member() == "unloadScript") {
              answer = {names->taken.contains(name)};
              names->unloaded.insert(name);
            }
            for (const QString& gone : deleted) names->taken.erase(gone);
            return answer;
          },
          .ownThread = true,
          .connection = connection};
}

// What the script calls: the window KWin activated, to the tracker at `to`.
QDBusMessage report(const QString& to, const QStringList& window) {
  QDBusMessage call = QDBusMessage::createMethodCall(to, KWinActiveWindow::kObjectPath,
                                                     "io.github.VeskLauncher.KWinActiveWindow", "Activated");
  for (const QString& part : window) call << part;
  return call;
}

std::vector<QString> members(const testing::FakeService& service) {
  std::vector<QString> found;
  for (const QDBusMessage& call : service.calls()) found.push_back(call.member());
  return found;
}

std::string contentOf(const std::filesystem::path& file) {
  std::ifstream in(file);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

class KWinActiveWindowTest : public ::testing::Test {
 protected:
  bool started() {
    return testing::runUntil([&] { return !kwin.calls("start").empty(); }, 10'000);
  }

  // An earlier run of the launcher ended without unloading its script.
  testing::FakeService kwin{"org.kde.KWin", "/Scripting", kwinScripting({}, {KWinActiveWindow::kPluginName})};
  testing::TempFolder folder;
  std::filesystem::path scriptFile = folder / "vesk-launcher-kwin-active-window.js";
};

TEST_F(KWinActiveWindowTest, TheScriptIsWrittenPrivatelyLoadedAfterAnyLeftoverAndUnloadedAtTheEnd) {
  ASSERT_TRUE(kwin.registered());
  {
    KWinActiveWindow tracker(QDBusConnection::sessionBus(), folder.path());
    ASSERT_TRUE(started());
    // The leftover is unloaded, and the script loaded once KWin says the name is free.
    std::vector<QString> called = members(kwin);
    ASSERT_GE(called.size(), 4u);
    EXPECT_EQ(called.front(), "unloadScript");
    EXPECT_EQ(std::vector<QString>(called.end() - 2, called.end()), (std::vector<QString>{"loadScript", "start"}));
    for (auto each = called.begin() + 1; each != called.end() - 2; ++each) EXPECT_EQ(*each, "isScriptLoaded");
    const QList<QVariant> load = kwin.calls("loadScript")[0].arguments();
    EXPECT_EQ(load.value(0).toString().toStdString(), scriptFile.string());
    EXPECT_EQ(load.value(1).toString(), KWinActiveWindow::kPluginName);
    EXPECT_EQ(kwin.calls("unloadScript")[0].arguments().value(0).toString(), KWinActiveWindow::kPluginName);
    EXPECT_EQ(std::filesystem::status(scriptFile).permissions(),
              std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
    // The script calls back to this connection, under either version's names.
    const std::string script = contentOf(scriptFile);
    EXPECT_NE(script.find('"' + QDBusConnection::sessionBus().baseService().toStdString() + '"'), std::string::npos);
    for (const char* name : {"windowActivated", "clientActivated", "activeWindow", "activeClient"})
      EXPECT_NE(script.find(name), std::string::npos) << name;
  }
  EXPECT_EQ(kwin.calls("unloadScript").size(), 2u) << "the launcher's end unloads the script";
  EXPECT_FALSE(std::filesystem::exists(scriptFile));
}

TEST_F(KWinActiveWindowTest, ReportsCountFromKWinOnlyAndLeaveWithIt) {
  KWinActiveWindow tracker(QDBusConnection::sessionBus(), folder.path());
  int changes = 0;
  Subscription watching = tracker.onChange([&] { ++changes; });
  ASSERT_TRUE(started());
  const QString self = QDBusConnection::sessionBus().baseService();
  EXPECT_EQ(tracker.current(), std::nullopt);

  // A native terminal's window: no desktop entry names it, so its own names are said.
  const QStringList foot{"{5b1e0c6a}", "foot", "foot", "foot"};
  EXPECT_EQ(kwin.call(report(self, foot)).type(), QDBusMessage::ReplyMessage);
  ASSERT_TRUE(testing::runUntil([&] { return tracker.current().has_value(); }, 10'000));
  EXPECT_EQ(tracker.current(), (ActiveApplication{.window = kwinWindowNumber("{5b1e0c6a}"),
                                                  .bundleID = "foot",
                                                  .name = "foot",
                                                  .pasteTarget = PasteTarget::terminal}));
  EXPECT_TRUE(tracker.current()->window & nativeWindowFlag);
  EXPECT_EQ(changes, 1);

  // Any other program is refused and changes nothing.
  QDBusConnection other = QDBusConnection::connectToBus(QDBusConnection::SessionBus, "vesk-not-kwin");
  const QDBusMessage forged = other.call(report(self, {"{forged}", "", "evil", "evil"}), QDBus::BlockWithGui, 10'000);
  EXPECT_EQ(forged.errorName(), "org.freedesktop.DBus.Error.AccessDenied");
  QDBusConnection::disconnectFromBus("vesk-not-kwin");
  // The refusal is the tracker's own answer to the call: it has handled it by now.
  EXPECT_EQ(tracker.current()->bundleID, "foot");
  EXPECT_EQ(changes, 1);

  // No active window (the desktop itself).
  EXPECT_EQ(kwin.call(report(self, {"", "", "", ""})).type(), QDBusMessage::ReplyMessage);
  ASSERT_TRUE(testing::runUntil([&] { return !tracker.current(); }, 10'000));
  EXPECT_EQ(changes, 2);

  // KWin leaves with a window active: nothing is known until a new KWin has reported.
  EXPECT_EQ(kwin.call(report(self, foot)).type(), QDBusMessage::ReplyMessage);
  ASSERT_TRUE(testing::runUntil([&] { return tracker.current().has_value(); }, 10'000));
  kwin.leave();
  EXPECT_TRUE(testing::runUntil([&] { return !tracker.current(); }, 10'000));
  testing::FakeService restarted("org.kde.KWin", "/Scripting", kwinScripting("vesk-fake-kwin-2"));
  ASSERT_TRUE(testing::runUntil([&] { return !restarted.calls("start").empty(); }, 10'000))
      << "a new KWin runs the script too";
}

// The window the user came from is activated through a second script that names it by KWin's
// id, loaded and started under a name of its own, new at each request, once the one before is
// unloaded; a window KWin never reported is not asked for, and an id cannot break out of the
// script's string.
TEST_F(KWinActiveWindowTest, AWindowKWinReportedIsActivatedThroughAScriptThatNamesIt) {
  const std::filesystem::path activationFile = folder / "vesk-launcher-kwin-activate-window.js";
  QString second;
  {
    KWinActiveWindow tracker(QDBusConnection::sessionBus(), folder.path());
    ASSERT_TRUE(started());
    const std::size_t before = kwin.calls().size();
    const QString self = QDBusConnection::sessionBus().baseService();
    const QString terminal = "{0c5a0b9e-1f4c-4c55-9d0e-6a1f0e5b7d11}";
    const QString odd = "{x\"); workspace.activeClient = null; (\"}";
    for (const QString& id : {terminal, odd, QString("{settings}")}) {
      EXPECT_EQ(kwin.call(report(self, {id, "", "w", "w"})).type(), QDBusMessage::ReplyMessage);
      ASSERT_TRUE(testing::runUntil(
          [&] { return tracker.current() && tracker.current()->window == kwinWindowNumber(id.toStdString()); },
          10'000));
    }

    tracker.activate(kwinWindowNumber("{never-reported}"));
    tracker.activate(kwinWindowNumber(terminal.toStdString()));
    ASSERT_TRUE(testing::runUntil([&] { return kwin.calls("start").size() == 2; }, 10'000));
    const std::vector<QDBusMessage> calls = kwin.calls();
    ASSERT_EQ(calls.size(), before + 2) << "one request for the reported window, none for the other";
    EXPECT_EQ(calls[before].member(), "loadScript");
    EXPECT_EQ(calls[before].arguments().value(0).toString().toStdString(), activationFile.string());
    const QString first = calls[before].arguments().value(1).toString();
    EXPECT_TRUE(first.startsWith(QString(KWinActiveWindow::kActivationPluginName) + '.' + self)) << first.toStdString();
    EXPECT_EQ(calls[before + 1].member(), "start");
    EXPECT_EQ(std::filesystem::status(activationFile).permissions(),
              std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
    const std::string script = contentOf(activationFile);
    EXPECT_NE(script.find("var wanted = \"" + terminal.toStdString() + "\";"), std::string::npos) << script;
    for (const char* name : {"workspace.activeClient = ", "workspace.activeWindow = ", "clientList", "windowList"})
      EXPECT_NE(script.find(name), std::string::npos) << name;

    tracker.activate(kwinWindowNumber(odd.toStdString()));
    ASSERT_TRUE(testing::runUntil([&] { return kwin.calls("start").size() == 3; }, 10'000))
        << "KWin refused the next request's script";
    const std::vector<QDBusMessage> next = kwin.calls();
    ASSERT_EQ(next.size(), before + 5);
    EXPECT_EQ(next[before + 2].member(), "unloadScript");
    EXPECT_EQ(next[before + 2].arguments().value(0).toString(), first);
    second = next[before + 3].arguments().value(1).toString();
    EXPECT_NE(second, first);
    EXPECT_TRUE(second.startsWith(QString(KWinActiveWindow::kActivationPluginName) + '.' + self))
        << second.toStdString();
    const std::string escaped = contentOf(activationFile);
    EXPECT_NE(escaped.find("var wanted = \"{x\\u0022\\u0029\\u003b"), std::string::npos) << escaped;
    EXPECT_EQ(escaped.find("null; ("), std::string::npos) << escaped;
  }
  const std::vector<QDBusMessage> unloads = kwin.calls("unloadScript");
  ASSERT_GE(unloads.size(), 2u);
  std::vector<QString> lastTwo{unloads[unloads.size() - 2].arguments().value(0).toString(),
                               unloads.back().arguments().value(0).toString()};
  EXPECT_EQ(lastTwo, (std::vector<QString>{second, KWinActiveWindow::kPluginName}))
      << "the launcher's end unloads both scripts";
  EXPECT_FALSE(std::filesystem::exists(activationFile));
}

TEST(KWinActiveWindowRefused, AKWinThatRefusesTheScriptLeavesTheActiveApplicationUnknownUntilANewOneRunsIt) {
  testing::TempFolder folder;
  std::optional<KWinActiveWindow> tracker;
  int changes = 0;
  Subscription watching;
  {
    testing::FakeServiceOptions refusing = kwinScripting("vesk-fake-kwin-refusing");
    refusing.reply = [](const QDBusMessage& call) -> QList<QVariant> {
      return {call.member() == "loadScript" ? QVariant(-1) : QVariant(true)};
    };
    testing::FakeService kwin("org.kde.KWin", "/Scripting", refusing);
    tracker.emplace(QDBusConnection::sessionBus(), folder.path());
    EXPECT_TRUE(tracker->tellsEveryApplication()) << "until KWin has answered";
    watching = tracker->onChange([&] { ++changes; });
    ASSERT_TRUE(testing::runUntil([&] { return !tracker->tellsEveryApplication(); }, 10'000));
    EXPECT_EQ(changes, 1);
    EXPECT_TRUE(kwin.calls("start").empty());
  }
  testing::FakeService restarted("org.kde.KWin", "/Scripting", kwinScripting("vesk-fake-kwin-3"));
  ASSERT_TRUE(testing::runUntil([&] { return !restarted.calls("start").empty(); }, 10'000));
  EXPECT_TRUE(tracker->tellsEveryApplication());
}

TEST(KWinWindowNumber, IsStableFlaggedAndTellsWindowsApart) {
  EXPECT_EQ(kwinWindowNumber("{a}"), kwinWindowNumber("{a}"));
  EXPECT_NE(kwinWindowNumber("{a}"), kwinWindowNumber("{b}"));
  for (const char* id : {"", "{a}", "{0c5a0b9e-1f4c-4c55-9d0e-6a1f0e5b7d11}"})
    EXPECT_TRUE(kwinWindowNumber(id) & nativeWindowFlag) << id;
}

}  // namespace
}  // namespace vesk
