// The whole launcher, its tray item held by a StatusNotifier bar, called on every method it
// exports with arrays of millions and texts of megabytes, as a broken or hostile program on the
// session bus may call it: each call is answered or refused, the launcher's main thread busy
// with it for moments only, and afterwards the launcher still owns its names on the bus (an
// answer larger than a message may be would have the bus drop it) and `--toggle` shows the
// panel. Each call's time, and the main thread's time on it, is printed.
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <functional>
#include <iostream>
#include <string>
#include <vector>

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusVariant>
#include <QElapsedTimer>

#include "app_dbus/fake_status_notifier_watcher.hpp"
#include "app_desktop/launcher_desktop.hpp"

namespace vesk {
namespace {

using testing::kWait;
using testing::LauncherDesktop;

// The most processor time the launcher's main thread may spend on one call: it reads a few
// values of each and answers in 0 to 30 ms, under 100 ms in a sanitizer build, also on a loaded
// machine; work in proportion to the call's millions took it 20 s and more, and its first such
// answer never came.
constexpr std::chrono::milliseconds kMainThreadBound{500};
// The most one call may take from sending to answer. The megabytes cross the bus twice and are
// read on the launcher's bus thread, which a loaded machine slows (a call answered in 0.5 s
// alone took 11 s beside sixteen other tests): this bound catches a call left waiting, the one
// above a main thread that works through the call.
constexpr int kCallBound = 30000;

// The processor time the main thread of process `pid` has had, as the kernel counts it; zero
// when it cannot be read.
std::chrono::nanoseconds mainThreadTime(qint64 pid) {
  std::ifstream schedstat("/proc/" + std::to_string(pid) + "/task/" + std::to_string(pid) + "/schedstat");
  long long onProcessor = 0;
  schedstat >> onProcessor;
  return std::chrono::nanoseconds(onProcessor);
}

struct OversizedCall {
  std::string what;
  QString service;  // empty: the tray item's name
  QString path;
  QString interface;
  QString member;
  std::function<QList<QVariant>()> arguments;  // made when sent: each is megabytes
};

QString letters(qsizetype count) { return QString(count, u'x'); }

QVariantMap manyEntries(int count) {
  QVariantMap entries;
  for (int i = 0; i < count; ++i) entries.insert(QString::number(i), i);
  return entries;
}

class OversizedCalls : public LauncherDesktop {
 protected:
  bool owned(const QString& name) {
    return QDBusConnection::sessionBus().interface()->isServiceRegistered(name).value();
  }
};

TEST_F(OversizedCalls, EveryExportedMethodAnswersAtOnceAndTheLauncherKeepsItsNames) {
  auto bar = testing::startStatusNotifierWatcher();
  ASSERT_TRUE(bar->registered());
  startLauncher();
  ASSERT_FALSE(awaitWindow("Welcome to Vesk Launcher").isEmpty());
  ASSERT_TRUE(testing::runUntil([&] { return !testing::registeredItems(*bar).isEmpty(); }, kWait));
  const QString item = testing::registeredItems(*bar).constFirst();
  const QString application = "io.github.VeskLauncher";
  ASSERT_TRUE(owned(application));

  const QString menu = "com.canonical.dbusmenu", properties = "org.freedesktop.DBus.Properties";
  const QString sni = "org.kde.StatusNotifierItem", app = "io.github.VeskLauncher.Application";
  const QString appPath = "/io/github/VeskLauncher";
  const std::vector<OversizedCall> calls = {
      {"menu GetGroupProperties, the menu 3,000,000 times",
       {},
       "/MenuBar",
       menu,
       "GetGroupProperties",
       [] {
         return QList<QVariant>{QVariant::fromValue(QList<int>(3'000'000, 0)), QStringList()};
       }},
      {"menu GetGroupProperties, 3,000,000 ids and 1,000,000 names",
       {},
       "/MenuBar",
       menu,
       "GetGroupProperties",
       [] {
         QList<int> ids(3'000'000);
         for (int i = 0; i < ids.size(); ++i) ids[i] = i % 7;
         return QList<QVariant>{QVariant::fromValue(ids), QStringList(1'000'000, "label")};
       }},
      {"menu GetLayout, 1,000,000 property names",
       {},
       "/MenuBar",
       menu,
       "GetLayout",
       [] {
         return QList<QVariant>{0, -1, QStringList(1'000'000, "enabled")};
       }},
      {"menu GetProperty, a name of 20,000,000 letters",
       {},
       "/MenuBar",
       menu,
       "GetProperty",
       [] {
         return QList<QVariant>{0, letters(20'000'000)};
       }},
      {"menu Event, a kind of 20,000,000 letters",
       {},
       "/MenuBar",
       menu,
       "Event",
       [] {
         return QList<QVariant>{0, letters(20'000'000), QVariant::fromValue(QDBusVariant(0)), 0u};
       }},
      {"menu AboutToShowGroup, the menu 2,000,000 times",
       {},
       "/MenuBar",
       menu,
       "AboutToShowGroup",
       [] { return QList<QVariant>{QVariant::fromValue(QList<int>(2'000'000, 0))}; }},
      {"menu AboutToShowGroup, 2,000,000 unknown ids",
       {},
       "/MenuBar",
       menu,
       "AboutToShowGroup",
       [] {
         QList<int> ids(2'000'000);
         for (int i = 0; i < ids.size(); ++i) ids[i] = 1000 + i;
         return QList<QVariant>{QVariant::fromValue(ids)};
       }},
      {"menu Properties.Get, a name of 20,000,000 letters",
       {},
       "/MenuBar",
       properties,
       "Get",
       [menu] {
         return QList<QVariant>{menu, letters(20'000'000)};
       }},
      {"menu Properties.Set, a value of 1,000,000 texts",
       {},
       "/MenuBar",
       properties,
       "Set",
       [menu] {
         return QList<QVariant>{menu, QString("Status"),
                                QVariant::fromValue(QDBusVariant(QStringList(1'000'000, "x")))};
       }},
      {"item Properties.Get, a name of 20,000,000 letters",
       {},
       "/StatusNotifierItem",
       properties,
       "Get",
       [sni] {
         return QList<QVariant>{sni, letters(20'000'000)};
       }},
      {"item Properties.GetAll, an interface of 20,000,000 letters",
       {},
       "/StatusNotifierItem",
       properties,
       "GetAll",
       [] { return QList<QVariant>{letters(20'000'000)}; }},
      {"item Scroll, an orientation of 20,000,000 letters",
       {},
       "/StatusNotifierItem",
       sni,
       "Scroll",
       [] {
         return QList<QVariant>{1, letters(20'000'000)};
       }},
      {"item ProvideXdgActivationToken, a token of 20,000,000 letters",
       {},
       "/StatusNotifierItem",
       sni,
       "ProvideXdgActivationToken",
       [] { return QList<QVariant>{letters(20'000'000)}; }},
      {"application Show, a text of 20,000,000 letters", application, appPath, app, "Show",
       [] { return QList<QVariant>{letters(20'000'000)}; }},
      {"application ShowWith, a text of 1,000,000 letters and 200,000 entries", application, appPath, app, "ShowWith",
       [] {
         return QList<QVariant>{letters(1'000'000), manyEntries(200'000)};
       }},
  };
  for (const OversizedCall& call : calls) {
    QDBusMessage message = QDBusMessage::createMethodCall(call.service.isEmpty() ? item : call.service, call.path,
                                                          call.interface, call.member);
    message.setArguments(call.arguments());
    const std::chrono::nanoseconds mainBefore = mainThreadTime(launcher_.processId());
    QElapsedTimer clock;
    clock.start();
    const QDBusMessage answer = QDBusConnection::sessionBus().call(message, QDBus::Block, 60000);
    const qint64 took = clock.elapsed();
    const auto mainWorked =
        std::chrono::duration_cast<std::chrono::milliseconds>(mainThreadTime(launcher_.processId()) - mainBefore);
    std::cout << "[ measured ] " << call.what << ": " << took << " ms, the main thread's " << mainWorked.count()
              << " ms, "
              << (answer.type() == QDBusMessage::ReplyMessage ? std::string("answered")
                                                              : answer.errorName().toStdString())
              << "\n";
    EXPECT_TRUE(answer.type() == QDBusMessage::ReplyMessage ||
                answer.errorName() == "org.freedesktop.DBus.Error.InvalidArgs" ||
                answer.errorName() == "org.freedesktop.DBus.Error.PropertyReadOnly")
        << call.what << ": " << answer.errorName().toStdString() << " " << answer.errorMessage().toStdString();
    EXPECT_GT(mainBefore.count(), 0) << "the launcher's main thread's time could not be read";
    EXPECT_LT(mainWorked, kMainThreadBound) << call.what;
    EXPECT_LT(took, kCallBound) << call.what;
  }

  EXPECT_TRUE(owned(application)) << "the launcher lost its name on the bus";
  EXPECT_TRUE(owned(item)) << "the launcher lost its tray item's name on the bus";
  EXPECT_EQ(launcher_.state(), QProcess::Running);
  QElapsedTimer clock;
  clock.start();
  EXPECT_TRUE(runCommand({"--toggle"})) << "--toggle did not answer";
  EXPECT_FALSE(awaitWindow("Vesk Launcher").isEmpty()) << "--toggle did not show the panel";
  std::cout << "[ measured ] --toggle showed the panel in " << clock.elapsed() << " ms after the calls\n";
}

}  // namespace
}  // namespace vesk
