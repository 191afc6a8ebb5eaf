#pragma once
// The whole launcher as its own process on the test's desktop (tests/app_desktop/main.cpp):
// a home of its own, the test playing the notification server and the settings portal, and
// the probes the tests look at it with (its windows, their pictures, the notices it posted).
#include <gtest/gtest.h>

#include <QDBusMessage>
#include <QDBusVariant>
#include <QImage>
#include <QProcess>
#include <QProcessEnvironment>

#include <filesystem>
#include <memory>
#include <vector>

#include "app_dbus/fake_notification_server.hpp"
#include "app_dbus/fake_service.hpp"
#include "support/event_loop.hpp"
#include "support/temp_folder.hpp"

namespace vesk::testing {

namespace fs = std::filesystem;

inline constexpr int kWait = 20000;  // a cap for what will happen; an idle machine takes far less

// What a program prints; empty when it fails.
inline QString output(const QString& program, const QStringList& arguments) {
  QProcess process;
  process.start(program, arguments);
  if (!process.waitForFinished(60000) || process.exitCode() != 0) return {};
  return QString::fromUtf8(process.readAllStandardOutput()).trimmed();
}

inline bool viewable(const QString& window) {
  return !window.isEmpty() && output("xwininfo", {"-id", window}).contains("IsViewable");
}

// A light picture has a high mean lightness (0 to 255) in `part` of it (its middle half by
// default; Settings is measured at its left edge, which the panel does not cover).
inline int meanLightness(const QImage& picture, bool leftEdge = false) {
  const QRect middle =
      leftEdge ? QRect(0, picture.height() / 4, picture.width() / 12, picture.height() / 2)
               : QRect(picture.width() / 4, picture.height() / 4, picture.width() / 2, picture.height() / 2);
  long sum = 0, count = 0;
  for (int y = middle.top(); y <= middle.bottom(); y += 2)
    for (int x = middle.left(); x <= middle.right(); x += 2, ++count) sum += picture.pixelColor(x, y).lightness();
  return count ? int(sum / count) : 0;
}

class LauncherDesktop : public ::testing::Test {
 protected:
  // Starts the launcher with a home of its own; the test's services are on the bus already.
  void startLauncher() {
    ASSERT_TRUE(notifications_->registered());
    ASSERT_TRUE(portal_.registered());
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char* folder : {"home", "data", "config", "cache", "system/applications"})
      fs::create_directories(home_ / folder);
    environment.insert("HOME", QString::fromStdString((home_ / "home").string()));
    environment.insert("XDG_DATA_HOME", QString::fromStdString((home_ / "data").string()));
    environment.insert("XDG_CONFIG_HOME", QString::fromStdString((home_ / "config").string()));
    environment.insert("XDG_CACHE_HOME", QString::fromStdString((home_ / "cache").string()));
    environment.insert("XDG_DATA_DIRS", QString::fromStdString((home_ / "system").string()));
    // A runtime folder, as a desktop session has: the command line reaches the running copy
    // through its socket there in milliseconds. Without one each command starts the whole
    // application to ask on the bus, which takes seconds in a sanitizer build.
    fs::create_directories(home_ / "runtime");
    fs::permissions(home_ / "runtime", fs::perms::owner_all);
    environment.insert("XDG_RUNTIME_DIR", QString::fromStdString((home_ / "runtime").string()));
    environment.insert("QT_QPA_PLATFORM", "xcb");
    launcher_.setProcessEnvironment(environment);
    launcher_.start(VESK_LAUNCHER_BINARY, {});
    ASSERT_TRUE(launcher_.waitForStarted());
  }
  // Runs the program users run with `arguments`, as the launcher's user; whether it ended well.
  bool runCommand(const QStringList& arguments) {
    QProcess command;
    command.setProcessEnvironment(launcher_.processEnvironment());
    command.start(VESK_LAUNCHER_BINARY, arguments);
    return command.waitForFinished(60000) && command.exitCode() == 0;
  }
  void TearDown() override {
    if (tray_.state() != QProcess::NotRunning) {
      tray_.terminate();
      tray_.waitForFinished();
    }
    launcher_.terminate();
    launcher_.waitForFinished();
  }

  // trayer, an X11 system tray, at the top right.
  void startTray() {
    tray_.start("trayer", {"--edge", "top", "--align", "right", "--widthtype", "pixel", "--width", "120"});
    ASSERT_TRUE(tray_.waitForStarted()) << "trayer must be installed";
  }
  // Whether one of the launcher's windows (Qt's tray icon) is inside trayer's.
  bool iconInTray() {
    const QString trays = output("xdotool", {"search", "--pid", QString::number(tray_.processId())});
    const QString ours = output("xdotool", {"search", "--all", "--pid", QString::number(launcher_.processId())});
    for (const QString& tray : trays.split('\n', Qt::SkipEmptyParts)) {
      const QString tree = output("xwininfo", {"-tree", "-id", tray});
      for (const QString& window : ours.split('\n', Qt::SkipEmptyParts))
        if (tree.contains(QString("0x%1 ").arg(window.toULong(), 0, 16))) return true;
    }
    return false;
  }

  // The launcher's viewable window of exactly this title, or empty.
  QString window(const QString& title) {
    const QString found = output(
        "xdotool", {"search", "--all", "--pid", QString::number(launcher_.processId()), "--name", "^" + title + "$"});
    for (const QString& id : found.split('\n', Qt::SkipEmptyParts))
      if (viewable(id)) return id;
    return {};
  }
  QString awaitWindow(const QString& title) {
    QString found;
    runUntil([&] { return !(found = window(title)).isEmpty(); }, kWait);
    return found;
  }
  std::vector<QDBusMessage> notices() const { return notifications_->calls("Notify"); }
  bool awaitNotices(std::size_t count) {
    return runUntil([&] { return notices().size() >= count; }, kWait);
  }
  // The panel's Ctrl+Space, the shortcut of a fresh data folder.
  QString showPanel() {
    output("xdotool", {"key", "ctrl+space"});
    return awaitWindow("Vesk Launcher");
  }
  void setColorScheme(uint scheme) {
    portal_.emitSignal("org.freedesktop.portal.Settings", "SettingChanged",
                       {QString("org.freedesktop.appearance"), QString("color-scheme"),
                        QVariant::fromValue(QDBusVariant(QVariant::fromValue(scheme)))});
  }
  // The window's picture, saved under `name` in the screenshots folder.
  QImage screenshot(const QString& window, const std::string& name) {
    const fs::path shots = fs::path(VESK_BUILD_DIR) / "screenshots";
    fs::create_directories(shots);
    const QString file = QString::fromStdString((shots / ("desktop-" + name + ".png")).string());
    output("import", {"-window", window, file});
    return QImage(file);
  }

  std::unique_ptr<FakeService> notifications_ = testing::fakeNotificationServer();
  FakeService portal_{"org.freedesktop.portal.Desktop", "/org/freedesktop/portal/desktop"};
  TempFolder home_;
  QProcess launcher_;
  QProcess tray_;
};

}  // namespace vesk::testing
