// The StatusNotifier item on the bus as a tray meets it: registered with a watcher that starts
// after it, held once the watcher's host is there, and registered again with a watcher that
// restarts; its properties and pictures as a host reads them;
// its menu read whole, brought up to date when it opens, and a click triggering the row's
// action; withdrawn, its name leaves the bus and the watcher forgets it.
#include "platform/dbus/dbus_status_notifier_item.hpp"

#include <gtest/gtest.h>

#include <atomic>
#include <memory>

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
  EXPECT_FALSE(item_.hostRegisteredNow()) << "no watcher yet";
  item_.offer(icon_, menu_);
  ASSERT_TRUE(testing::runUntil([&] { return onTheBus(item_.serviceName()); }, kBusWait));
  EXPECT_FALSE(item_.held());

  // A watcher whose bar has not come yet shows nothing: the item counts as held once a host is.
  auto host = std::make_shared<std::atomic<bool>>(false);
  auto watcher = testing::startStatusNotifierWatcher(host);
  ASSERT_TRUE(watcher->registered());
  ASSERT_TRUE(testing::runUntil([&] { return !watcher->calls("Get").empty(); }, kBusWait));
  EXPECT_EQ(testing::registeredItems(*watcher).value(0), item_.serviceName());
  EXPECT_FALSE(item_.held());
  *host = true;
  watcher->emitSignal("org.kde.StatusNotifierWatcher", "StatusNotifierHostRegistered", {});
  ASSERT_TRUE(testing::runUntil([&] { return item_.held(); }, kBusWait));
  EXPECT_TRUE(item_.hostRegisteredNow());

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
