// The launcher's shortcut in GNOME's keyboard shortcuts through the real GSettings, read back
// with `gsettings` as GNOME's settings daemon would read it: this desktop keeps its settings
// in a key file of its own (desktop_session.cpp), never the machine's.
#include <gtest/gtest.h>

#include <filesystem>

#include <QProcess>

#include "app_dbus/desktop_session.hpp"
#include "platform/gio/gio_custom_keybindings.hpp"

namespace vesk {
namespace {

const QString kList = "org.gnome.settings-daemon.plugins.media-keys";
const QString kOurs =
    QString("org.gnome.settings-daemon.plugins.media-keys.custom-keybinding:") + GioCustomKeybindings::kOurPath;
const QString kTheirs = "/org/gnome/settings-daemon/plugins/media-keys/custom-keybindings/custom0/";

// What `gsettings` prints, without the line's end; the test fails where it cannot run.
QString gsettings(const QStringList& arguments) {
  QProcess process;
  process.start("gsettings", arguments);
  EXPECT_TRUE(process.waitForFinished(10'000)) << arguments.join(' ').toStdString();
  EXPECT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();
  return QString::fromUtf8(process.readAllStandardOutput()).trimmed();
}

TEST(GioCustomKeybindings, WritesABindingGnomeReadsAndKeepsTheUsersOwn) {
  ASSERT_TRUE(std::filesystem::exists("/usr/share/glib-2.0/schemas/" + kList.toStdString() + ".gschema.xml"))
      << "GNOME's schemas come with gnome-settings-daemon-common (scripts/bootstrap)";
  // The user's own custom shortcut, set as GNOME's Settings sets it.
  gsettings({"set", kList, "custom-keybindings", "['" + kTheirs + "']"});

  GioCustomKeybindings desktop;
  EXPECT_EQ(desktop.ours(), std::nullopt);
  const CustomKeybinding ours{"Vesk Launcher", "VeskLauncher --toggle", "<Control>space"};
  ASSERT_EQ(desktop.write(ours), std::nullopt);
  EXPECT_EQ(gsettings({"get", kList, "custom-keybindings"}),
            "['" + kTheirs + "', '" + GioCustomKeybindings::kOurPath + "']");
  EXPECT_EQ(gsettings({"get", kOurs, "name"}), "'Vesk Launcher'");
  EXPECT_EQ(gsettings({"get", kOurs, "command"}), "'VeskLauncher --toggle'");
  EXPECT_EQ(gsettings({"get", kOurs, "binding"}), "'<Control>space'");
  EXPECT_EQ(desktop.ours(), ours);

  // A new shortcut rewrites ours in place; the list does not grow.
  ASSERT_EQ(desktop.write({"Vesk Launcher", "VeskLauncher --toggle", "<Alt>space"}), std::nullopt);
  EXPECT_EQ(gsettings({"get", kOurs, "binding"}), "'<Alt>space'");
  EXPECT_EQ(gsettings({"get", kList, "custom-keybindings"}),
            "['" + kTheirs + "', '" + GioCustomKeybindings::kOurPath + "']");

  ASSERT_EQ(desktop.remove(), std::nullopt);
  EXPECT_EQ(gsettings({"get", kList, "custom-keybindings"}), "['" + kTheirs + "']");
  EXPECT_EQ(gsettings({"get", kOurs, "binding"}), "''");
  EXPECT_EQ(desktop.ours(), std::nullopt);
  EXPECT_EQ(desktop.remove(), std::nullopt);  // nothing left to take out is no failure
}

}  // namespace
}  // namespace vesk
