// The StatusNotifier item on the bus as a tray meets it: registered with a watcher that starts
// after it once the watcher's host is there, and held then, and registered again with a watcher that
// restarts; its properties and pictures as a host reads them;
// its menu read whole, brought up to date when it opens, and a click triggering the row's
// action; withdrawn, its name leaves the bus and the watcher forgets it. A watcher gone wrong
// (flooding the bus with signals, answering nothing, or in another shape) is asked one
// question at a time, and a host's call of the wrong shape is refused.
#include "platform/dbus/dbus_status_notifier_item.hpp"

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <thread>

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusVariant>
#include <QIcon>
#include <QMenu>
#include <QPixmap>

#include "app_dbus/fake_status_notifier_watcher.hpp"
#include "platform/dbus/dbus_menu_export.hpp"
#include "platform/dbus/status_notifier_types.hpp"
#include "support/event_loop.hpp"

namespace vesk {
namespace {

constexpr int kBusWait = 10000;  // a cap for what will happen; an idle machine takes far less

bool onTheBus(const QString& name) { return QDBusConnection::sessionBus().interface()->isServiceRegistered(name); }

class StatusNotifierItemTest : public ::testing::Test {
 protected:
  StatusNotifierItemTest() {
    open_ = menu_.addAction("Open Vesk Launcher");
    QObject::connect(open_, &QAction::triggered, [this] { ++opened_; });
    menu_.addAction("Shortcut: Ctrl+Space")->setEnabled(false);
    menu_.addSeparator();
    QAction* check = menu_.addAction("Check for Updates\u2026");
    // Asked each time the menu opens, as the tray's rows whose state lives elsewhere are.
    QObject::connect(&menu_, &QMenu::aboutToShow, check, [this, check] { check->setEnabled(canCheck_); });
    QPixmap picture(22, 22);
    picture.fill(Qt::red);
    icon_.addPixmap(picture);
  }

  // A call of a host, from the watcher's connection, answered while the event loop runs.
  QDBusMessage ask(testing::FakeService& host, const QString& path, const QString& interface, const QString& member,
                   const QList<QVariant>& arguments) {
    QDBusMessage call = QDBusMessage::createMethodCall(item_.serviceName(), path, interface, member);
    call.setArguments(arguments);
    return host.call(call);
  }
  DBusMenuLayout layout(testing::FakeService& host) {
    const QDBusMessage reply = ask(host, "/MenuBar", "com.canonical.dbusmenu", "GetLayout", {0, -1, QStringList()});
    EXPECT_EQ(reply.type(), QDBusMessage::ReplyMessage) << reply.errorMessage().toStdString();
    return reply.arguments().size() == 2 ? qdbus_cast<DBusMenuLayout>(reply.arguments()[1]) : DBusMenuLayout{};
  }

  QMenu menu_;
  QAction* open_ = nullptr;
  int opened_ = 0;
  bool canCheck_ = true;
  QIcon icon_;
  DBusStatusNotifierItem item_;
};

TEST_F(StatusNotifierItemTest, AWatcherThatStartsLaterOrRestartsHoldsTheItem) {
  EXPECT_EQ(item_.watcherPresent(), std::nullopt) << "nothing is asked before the first offer";
  item_.offer(icon_, menu_);
  ASSERT_TRUE(testing::runUntil([&] { return onTheBus(item_.serviceName()); }, kBusWait));
  ASSERT_TRUE(testing::runUntil([&] { return item_.watcherPresent().has_value(); }, kBusWait));
  EXPECT_EQ(item_.watcherPresent(), false);
  EXPECT_FALSE(item_.held());

  // A watcher whose bar has not come yet shows nothing: the item counts as held once a host is.
  auto host = std::make_shared<std::atomic<bool>>(false);
  auto watcher = testing::startStatusNotifierWatcher(host);
  ASSERT_TRUE(watcher->registered());
  ASSERT_TRUE(testing::runUntil([&] { return !watcher->calls("Get").empty(); }, kBusWait));
  testing::runFor(200);
  EXPECT_TRUE(testing::registeredItems(*watcher).isEmpty()) << "registered before a host could see it come";
  EXPECT_FALSE(item_.held());
  *host = true;
  watcher->emitSignal("org.kde.StatusNotifierWatcher", "StatusNotifierHostRegistered", {});
  ASSERT_TRUE(testing::runUntil([&] { return item_.held(); }, kBusWait));
  EXPECT_EQ(testing::registeredItems(*watcher), QStringList{item_.serviceName()});
  EXPECT_EQ(item_.watcherPresent(), true);

  // The bar restarts, twice.
  for (int restart = 0; restart < 2; ++restart) {
    watcher->leave();
    ASSERT_TRUE(testing::runUntil([&] { return !item_.held(); }, kBusWait));
    watcher = testing::startStatusNotifierWatcher();
    ASSERT_TRUE(
        testing::runUntil([&] { return testing::registeredItems(*watcher).size() >= 1 && item_.held(); }, kBusWait))
        << "restart " << restart;
  }

  item_.withdraw();
  EXPECT_FALSE(item_.held());
  EXPECT_TRUE(testing::runUntil([&] { return !onTheBus(item_.serviceName()); }, kBusWait))
      << "the watcher forgets an item whose name has gone";
}

TEST_F(StatusNotifierItemTest, AHostReadsTheIconAndTheMenuAndClicksARow) {
  auto host = testing::startStatusNotifierWatcher();
  item_.offer(icon_, menu_);
  ASSERT_TRUE(testing::runUntil([&] { return item_.held(); }, kBusWait));

  const QDBusMessage all =
      ask(*host, "/StatusNotifierItem", "org.freedesktop.DBus.Properties", "GetAll", {"org.kde.StatusNotifierItem"});
  ASSERT_EQ(all.type(), QDBusMessage::ReplyMessage) << all.errorMessage().toStdString();
  const QVariantMap properties = qdbus_cast<QVariantMap>(all.arguments().value(0));
  EXPECT_EQ(properties.value("Title").toString(), "Vesk Launcher");
  EXPECT_EQ(properties.value("Status").toString(), "Active");
  EXPECT_TRUE(properties.value("ItemIsMenu").toBool()) << "any click opens the menu";
  EXPECT_EQ(qdbus_cast<QDBusObjectPath>(properties.value("Menu")).path(), "/MenuBar");
  const auto pixmaps = qdbus_cast<DBusIconPixmaps>(properties.value("IconPixmap"));
  ASSERT_EQ(pixmaps.size(), 1);
  EXPECT_EQ(pixmaps[0].width, 22);
  ASSERT_EQ(pixmaps[0].argb.size(), 22 * 22 * 4);
  // ARGB in network byte order: opaque red is FF FF 00 00.
  EXPECT_EQ(pixmaps[0].argb.left(4), QByteArray("\xFF\xFF\x00\x00", 4));

  DBusMenuLayout menu = layout(*host);
  ASSERT_EQ(menu.children.size(), 4);
  EXPECT_EQ(menu.properties.value("children-display").toString(), "submenu");
  EXPECT_EQ(menu.children[0].properties.value("label").toString(), "Open Vesk Launcher");
  EXPECT_FALSE(menu.children[1].properties.value("enabled", true).toBool()) << "the shortcut row is information";
  EXPECT_EQ(menu.children[2].properties.value("type").toString(), "separator");
  EXPECT_TRUE(menu.children[3].properties.value("enabled", true).toBool());

  // A row whose state changed since is brought up to date as the menu opens.
  canCheck_ = false;
  const QDBusMessage opening = ask(*host, "/MenuBar", "com.canonical.dbusmenu", "AboutToShow", {0});
  EXPECT_TRUE(opening.arguments().value(0).toBool()) << "the host must read the menu again";
  EXPECT_FALSE(layout(*host).children[3].properties.value("enabled", true).toBool());

  const int openID = menu.children[0].id;
  const QDBusMessage click = ask(*host, "/MenuBar", "com.canonical.dbusmenu", "Event",
                                 {openID, "clicked", QVariant::fromValue(QDBusVariant(0)), 0u});
  EXPECT_EQ(click.type(), QDBusMessage::ReplyMessage);
  EXPECT_TRUE(testing::runUntil([&] { return opened_ == 1; }, kBusWait));
  const QDBusMessage unknown = ask(*host, "/MenuBar", "com.canonical.dbusmenu", "Event",
                                   {9999, "clicked", QVariant::fromValue(QDBusVariant(0)), 0u});
  EXPECT_EQ(unknown.type(), QDBusMessage::ErrorMessage) << "a row that does not exist is refused";

  // A changed menu comes with a new revision and its new rows.
  const uint before = ask(*host, "/MenuBar", "com.canonical.dbusmenu", "GetLayout", {0, -1, QStringList()})
                          .arguments()
                          .value(0)
                          .toUInt();
  menu_.addAction("Quit Vesk Launcher");
  EXPECT_TRUE(testing::runUntil(
      [&] {
        return ask(*host, "/MenuBar", "com.canonical.dbusmenu", "GetLayout", {0, -1, QStringList()})
                   .arguments()
                   .value(0)
                   .toUInt() > before;
      },
      kBusWait));
  EXPECT_EQ(layout(*host).children.size(), 5);
}

// 10,000 signals a second from a watcher that answers nothing meanwhile: one question is out,
// and everything that came while it was becomes one more once it is answered.
TEST_F(StatusNotifierItemTest, AFloodOfHostSignalsIsMergedIntoOneQuestionInFlight) {
  auto watcher = testing::startStatusNotifierWatcher(nullptr, /*holdAnswers=*/true);
  item_.offer(icon_, menu_);
  ASSERT_TRUE(testing::runUntil([&] { return watcher->calls("Get").size() == 1; }, kBusWait));
  std::atomic<int> sent = 0;
  std::atomic<bool> done = false;
  std::thread flood([&] {
    sent = testing::floodHostSignals(*watcher, 20000, 10000, std::chrono::seconds(10));
    done = true;
  });
  testing::runUntil([&] { return done.load(); }, 15000);
  flood.join();
  testing::runFor(300);  // the signals still on their way arrive
  EXPECT_GE(sent.load(), 1000);
  EXPECT_EQ(watcher->calls("Get").size(), 1u) << "a question for each of " << sent.load() << " signals";
  EXPECT_FALSE(item_.held());

  watcher->release();  // the watcher answers: a host is there
  ASSERT_TRUE(testing::runUntil([&] { return item_.held(); }, kBusWait));
  testing::runFor(300);
  EXPECT_EQ(watcher->calls("Get").size(), 2u) << "the signals that came meanwhile are asked about once";
  EXPECT_EQ(watcher->calls("RegisterStatusNotifierItem").size(), 1u);
}

// Signals and answers of another shape than the protocol's are not read: a Get answered with
// a text, and a host signal with arguments, leave the item unheld and ask nothing more.
TEST_F(StatusNotifierItemTest, AWatcherOfAnotherShapeIsNotBelieved) {
  testing::FakeServiceOptions options;
  options.ownThread = true;
  options.reply = [](const QDBusMessage& call) -> QList<QVariant> {
    if (call.member() == "Get") return {QVariant::fromValue(QDBusVariant(QString("true")))};
    return {};
  };
  testing::FakeService watcher("org.kde.StatusNotifierWatcher", "/StatusNotifierWatcher", options);
  item_.offer(icon_, menu_);
  ASSERT_TRUE(testing::runUntil([&] { return watcher.calls("Get").size() == 1; }, kBusWait));
  watcher.emitSignal("org.kde.StatusNotifierWatcher", "StatusNotifierHostRegistered", {QString("extra")});
  watcher.emitSignal("org.kde.StatusNotifierWatcher", "StatusNotifierHostUnregistered", {7});
  testing::runFor(500);
  EXPECT_EQ(watcher.calls("Get").size(), 1u) << "a signal with arguments was taken for the watcher's";
  EXPECT_FALSE(item_.held()) << "a text was read as a host";
  EXPECT_EQ(item_.watcherPresent(), true);
}

// A host's calls with the arguments the protocol gives are answered; any other shape gets an
// InvalidArgs error, and the item goes on answering.
TEST_F(StatusNotifierItemTest, CallsOfTheWrongShapeAreRefusedWithInvalidArgs) {
  auto host = testing::startStatusNotifierWatcher();
  item_.offer(icon_, menu_);
  ASSERT_TRUE(testing::runUntil([&] { return item_.held(); }, kBusWait));
  const QString item = "org.kde.StatusNotifierItem", properties = "org.freedesktop.DBus.Properties";
  struct Case {
    QString interface, member;
    QList<QVariant> arguments;
    QString error;  // empty: answered
  };
  const QString invalid = "org.freedesktop.DBus.Error.InvalidArgs";
  const Case cases[] = {
      {item, "Activate", {10, 20}, {}},
      {item, "Activate", {}, invalid},
      {item, "Activate", {QString("10"), 20}, invalid},
      {item, "ContextMenu", {10, 20, 30}, invalid},
      {item, "SecondaryActivate", {10, 20}, {}},
      {item, "SecondaryActivate", {10u, 20u}, invalid},
      {item, "Scroll", {3, QString("vertical")}, {}},
      {item, "Scroll", {QString("vertical"), 3}, invalid},
      {item, "Scroll", {3}, invalid},
      {item, "ProvideXdgActivationToken", {QString("token")}, {}},
      {item, "ProvideXdgActivationToken", {1}, invalid},
      {properties, "Get", {item, QString("Title")}, {}},
      {properties, "Get", {item}, invalid},
      {properties, "Get", {item, 5}, invalid},
      {properties, "Get", {QString("org.example.Other"), QString("Title")}, invalid},
      {properties, "Get", {item, QString("NoSuchProperty")}, invalid},
      {properties, "GetAll", {item}, {}},
      {properties, "GetAll", {}, invalid},
      {properties, "GetAll", {5}, invalid},
      {properties, "GetAll", {QString("org.example.Other")}, invalid},
      {properties, "Set", {item, QString("Title")}, invalid},
      {properties,
       "Set",
       {item, QString("Title"), QVariant::fromValue(QDBusVariant(QString("x")))},
       "org.freedesktop.DBus.Error.PropertyReadOnly"},
  };
  for (std::size_t row = 0; row < std::size(cases); ++row) {
    const Case& test = cases[row];
    const QDBusMessage answer = ask(*host, "/StatusNotifierItem", test.interface, test.member, test.arguments);
    const std::string what = "row " + std::to_string(row) + ", " + test.member.toStdString();
    if (test.error.isEmpty()) {
      EXPECT_EQ(answer.type(), QDBusMessage::ReplyMessage) << what << ": " << answer.errorMessage().toStdString();
    } else {
      EXPECT_EQ(answer.type(), QDBusMessage::ErrorMessage) << what;
      EXPECT_EQ(answer.errorName(), test.error) << what;
    }
  }
  EXPECT_TRUE(item_.held());
}

TEST(DBusMenuLabel, QtsAccessKeysBecomeUnderscoresAndUnderscoresAreDoubled) {
  const std::pair<QString, QString> cases[] = {
      {"Open Vesk Launcher", "Open Vesk Launcher"},
      {"&Open", "_Open"},
      {"Fish && Chips", "Fish & Chips"},
      {"snake_case", "snake__case"},
      {"ends with &", "ends with &"},
  };
  for (const auto& [qt, dbusmenu] : cases) EXPECT_EQ(dbusMenuLabel(qt), dbusmenu) << qt.toStdString();
}

}  // namespace
}  // namespace vesk
