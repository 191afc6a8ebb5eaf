// The launcher under openbox with no tray, as a new user meets it: it says once, in a
// notification and in the first-run window, how to open the panel and reach Settings; both
// are reachable that way; a tray started later, in the X11 way or on the bus, gets the icon,
// and one that goes away for good is said again. The settings portal's colour-scheme change recolours the open panel
// and Settings. Windows carry the application's icon and the panel stays out of the taskbar. Screenshots go to the
// build folder's screenshots/. Where no notification server runs, the words show in a window of the launcher's own
// and on standard error.
#include <gtest/gtest.h>

#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusVariant>
#include <QFileInfo>

#include <memory>

#include "app_dbus/fake_status_notifier_watcher.hpp"
#include "app_desktop/launcher_desktop.hpp"
#include "platform/dbus/status_notifier_types.hpp"

namespace vesk {
namespace {

using testing::kWait;
using testing::LauncherDesktop;
using testing::meanLightness;
using testing::output;
using testing::viewable;

class DesktopWithoutTray : public LauncherDesktop {
 protected:
  void SetUp() override { startLauncher(); }
};

TEST_F(DesktopWithoutTray, SaysOnceHowToReachThePanelAndSettingsWhichBothOpen) {
  ASSERT_TRUE(awaitNotices(1)) << launcher_.readAllStandardError().toStdString();
  const QList<QVariant> notice = notices()[0].arguments();
  ASSERT_EQ(notice.size(), 8);
  EXPECT_EQ(notice[3].toString(), "Vesk Launcher runs without a tray icon");
  const QString body = notice[4].toString();
  // VeskLauncher on PATH is not the build's: the words name the program by its whole path.
  const QString settingsCommand = QFileInfo(VESK_LAUNCHER_BINARY).canonicalFilePath() + " --settings.";
  for (const QString& part : {QString("Ctrl+Space"), QString("\u201CVesk Launcher Settings\u201D"), settingsCommand})
    EXPECT_TRUE(body.contains(part)) << body.toStdString() << " names no " << part.toStdString();

  // The first-run window says the same, and it and Settings carry the application's icon.
  const QString welcome = awaitWindow("Welcome to Vesk Launcher");
  ASSERT_FALSE(welcome.isEmpty());
  screenshot(welcome, "welcome-no-tray-light");
  EXPECT_TRUE(output("xprop", {"-id", welcome, "_NET_WM_ICON"}).startsWith("_NET_WM_ICON(CARDINAL) = "));

  const QString panel = showPanel();
  ASSERT_FALSE(panel.isEmpty()) << "Ctrl+Space did not show the panel";
  EXPECT_TRUE(output("xprop", {"-id", panel, "_NET_WM_STATE"}).contains("_NET_WM_STATE_SKIP_TASKBAR"));
  output("xdotool", {"type", "--delay", "20", "Vesk Launcher Settings"});
  screenshot(panel, "panel-settings-row-light");
  output("xdotool", {"key", "Return"});
  const QString settings = awaitWindow("Vesk Launcher Settings");
  ASSERT_FALSE(settings.isEmpty()) << "the panel's settings row did not open Settings";
  EXPECT_TRUE(output("xprop", {"-id", settings, "_NET_WM_ICON"}).startsWith("_NET_WM_ICON(CARDINAL) = "));
  EXPECT_EQ(notices().size(), 1u) << "the missing tray was said more than once";
}

TEST_F(DesktopWithoutTray, ATrayStartedLaterGetsTheIconAndOneThatEndsIsSaidAgain) {
  ASSERT_TRUE(awaitNotices(1));
  startTray();
  EXPECT_TRUE(testing::runUntil([&] { return iconInTray(); }, kWait))
      << "the icon did not go into the tray that appeared";
  EXPECT_EQ(notices().size(), 1u);
  // What was said of the missing tray is no longer true: the server is asked to close it, by
  // the number it gave.
  EXPECT_TRUE(testing::runUntil([&] { return !notifications_->calls("CloseNotification").empty(); }, kWait))
      << "the notice of the missing tray stays over the tray's icon";
  EXPECT_EQ(notifications_->calls("CloseNotification")[0].arguments(),
            QList<QVariant>{QVariant::fromValue(quint32(1))});

  tray_.terminate();
  tray_.waitForFinished();
  EXPECT_TRUE(awaitNotices(2)) << "the tray that went away was not said";
}

// A bar with a StatusNotifier tray (waybar, KDE's panel) that starts after the launcher: the
// launcher's item registers with it, the bar reads its menu and a click on a row acts; the bar
// restarts twice and the launcher says nothing, as the icon is back within seconds; a bar that
// stays away is said.
TEST_F(DesktopWithoutTray, AStatusNotifierTrayStartedLaterHoldsTheIconAndItsRestartsAreNotSaid) {
  ASSERT_TRUE(awaitNotices(1)) << "no tray at start is said once the grace has passed";
  auto bar = testing::startStatusNotifierWatcher();
  ASSERT_TRUE(bar->registered());
  ASSERT_TRUE(testing::runUntil([&] { return !testing::registeredItems(*bar).isEmpty(); }, kWait))
      << "the item did not register with the tray that appeared";
  const QString item = testing::registeredItems(*bar).first();

  // The bar reads the item and its menu as waybar does, and the user clicks "Open Vesk Launcher".
  registerStatusNotifierTypes();
  auto ask = [&](const QString& path, const QString& interface, const QString& member, const QList<QVariant>& in) {
    QDBusMessage call = QDBusMessage::createMethodCall(item, path, interface, member);
    call.setArguments(in);
    return bar->call(call);
  };
  const QDBusMessage all =
      ask("/StatusNotifierItem", "org.freedesktop.DBus.Properties", "GetAll", {"org.kde.StatusNotifierItem"});
  const QVariantMap properties = qdbus_cast<QVariantMap>(all.arguments().value(0));
  EXPECT_EQ(properties.value("Title").toString(), "Vesk Launcher");
  EXPECT_FALSE(qdbus_cast<DBusIconPixmaps>(properties.value("IconPixmap")).isEmpty());
  const QString menuPath = qdbus_cast<QDBusObjectPath>(properties.value("Menu")).path();
  const QDBusMessage layout = ask(menuPath, "com.canonical.dbusmenu", "GetLayout", {0, -1, QStringList()});
  const DBusMenuLayout menu = qdbus_cast<DBusMenuLayout>(layout.arguments().value(1));
  QStringList labels;
  int openRow = -1;
  for (const DBusMenuLayout& row : menu.children) {
    labels.push_back(row.properties.value("label").toString());
    if (labels.back() == "Open Vesk Launcher") openRow = row.id;
  }
  ASSERT_NE(openRow, -1) << labels.join(", ").toStdString();
  EXPECT_TRUE(labels.contains("Quit Vesk Launcher"));
  ask(menuPath, "com.canonical.dbusmenu", "Event", {openRow, "clicked", QVariant::fromValue(QDBusVariant(0)), 0u});
  EXPECT_FALSE(awaitWindow("Vesk Launcher").isEmpty()) << "the menu's row did not open the panel";

  for (int restart = 0; restart < 2; ++restart) {
    bar->leave();
    bar = testing::startStatusNotifierWatcher();
    ASSERT_TRUE(testing::runUntil([&] { return !testing::registeredItems(*bar).isEmpty(); }, kWait))
        << "the item did not register again after restart " << restart;
  }
  // Whatever a restart would have said comes within the grace after it.
  testing::runFor(7000);
  EXPECT_EQ(notices().size(), 1u) << "a bar that restarted was said";

  bar->leave();
  EXPECT_TRUE(awaitNotices(2)) << "a bar that stays away was not said";
}

TEST_F(DesktopWithoutTray, ThePortalsDarkSchemeRecoloursTheOpenPanelAndSettings) {
  ASSERT_TRUE(awaitNotices(1));
  ASSERT_FALSE(showPanel().isEmpty());
  output("xdotool", {"type", "--delay", "20", "Vesk Launcher Settings"});
  output("xdotool", {"key", "Return"});
  const QString settings = awaitWindow("Vesk Launcher Settings");
  ASSERT_FALSE(settings.isEmpty());
  const QString panel = showPanel();
  ASSERT_FALSE(panel.isEmpty());
  output("xdotool", {"type", "--delay", "20", "settings"});

  const int lightSettings = meanLightness(screenshot(settings, "settings-light"), true);
  const int lightPanel = meanLightness(screenshot(panel, "panel-light"));
  EXPECT_GT(lightSettings, 160);
  EXPECT_GT(lightPanel, 160);

  setColorScheme(1);
  int darkSettings = 255, darkPanel = 255;
  EXPECT_TRUE(testing::runUntil(
      [&] {
        darkSettings = meanLightness(screenshot(settings, "settings-dark"), true);
        darkPanel = meanLightness(screenshot(panel, "panel-dark"));
        return darkSettings < 100 && darkPanel < 100;
      },
      kWait))
      << "Settings " << darkSettings << ", panel " << darkPanel << " after the dark scheme";
  EXPECT_TRUE(viewable(panel)) << "the panel closed while it was recoloured";

  setColorScheme(2);
  EXPECT_TRUE(testing::runUntil(
      [&] {
        return meanLightness(screenshot(settings, "settings-light-again"), true) > 160 &&
               meanLightness(screenshot(panel, "panel-light-again")) > 160;
      },
      kWait));
}

// Where no notification server runs (openbox or i3 alone), what a notification would say
// shows in a window of the launcher's own, in the light and in the dark scheme, without taking
// the keyboard from the window in front; a click and Escape close it. Standard error says it
// too.
TEST_F(DesktopWithoutTray, WithoutANotificationServerTheWordsShowInAWindowOfItsOwn) {
  notifications_->leave();
  const QString welcome = awaitWindow("Welcome to Vesk Launcher");
  ASSERT_FALSE(welcome.isEmpty());
  const QString popup = awaitWindow("Vesk Launcher Notices");
  ASSERT_FALSE(popup.isEmpty()) << launcher_.readAllStandardError().toStdString();
  EXPECT_NE(output("xdotool", {"getwindowfocus"}), popup) << "the notices took the keyboard";
  // Said before the window shows, though it may reach this end of the pipe later.
  QString said;
  EXPECT_TRUE(testing::runUntil(
      [&] {
        said += QString::fromUtf8(launcher_.readAllStandardError());
        return said.contains("Vesk Launcher runs without a tray icon: This desktop has no tray.");
      },
      kWait))
      << said.toStdString();
  EXPECT_EQ(said.count("This desktop has no tray"), 1) << "said more than once: " << said.toStdString();
  for (const QString& line : said.split('\n'))
    EXPECT_FALSE(line.contains("Vesk Launcher: Vesk Launcher")) << "the launcher named twice: " << line.toStdString();

  EXPECT_GT(meanLightness(screenshot(popup, "notices-light")), 160);
  setColorScheme(1);
  int dark = 255;
  EXPECT_TRUE(testing::runUntil([&] { return (dark = meanLightness(screenshot(popup, "notices-dark"))) < 100; }, kWait))
      << "the notices' window is " << dark << " light in the dark scheme";

  output("xdotool", {"mousemove", "--window", popup, "20", "20", "click", "1"});
  EXPECT_TRUE(testing::runUntil([&] { return output("xdotool", {"getwindowfocus"}) == popup; }, kWait))
      << "a click did not give the notices the keyboard";
  output("xdotool", {"key", "Escape"});
  EXPECT_TRUE(testing::runUntil([&] { return !viewable(popup); }, kWait)) << "Escape did not close the notices";
  EXPECT_TRUE(notices().empty());
}

}  // namespace
}  // namespace vesk
