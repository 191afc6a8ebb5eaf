// The arguments the QApplication is made with: Xwayland named in a Wayland session that has
// it, the user's platform whenever given, and nothing else; and a platform no installed
// plugin provides, found before Qt would abort on it.
#include "app/qt_arguments.hpp"

#include <gtest/gtest.h>

#include <fstream>

#include <QLibraryInfo>

#include "support/environment_override.hpp"
#include "support/temp_folder.hpp"

namespace vesk {
namespace {

TEST(QtArgumentsTest, ThePlatformNamedToQt) {
  using Arguments = std::vector<std::string>;
  // The environments differ by one field at a time where it counts: xwayland is waylandOnly plus
  // an X display, and userChoice is xwayland plus QT_QPA_PLATFORM. A changed answer thus points at
  // the field that caused it.
  const SessionEnvironment x11{.xDisplay = ":0", .sessionType = "x11"};
  const SessionEnvironment xwayland{.waylandDisplay = "wayland-0", .xDisplay = ":0", .sessionType = "wayland"};
  const SessionEnvironment waylandOnly{.waylandDisplay = "wayland-0", .sessionType = "wayland"};
  const SessionEnvironment userChoice{
      .waylandDisplay = "wayland-0", .xDisplay = ":0", .sessionType = "wayland", .qtPlatform = "wayland"};
  struct Case {
    const char* what;
    // The value of the user's -platform, empty when none was given. It has to come back as a pair
    // of arguments even in an X11 session, where nothing would be added otherwise.
    std::optional<std::string> userPlatform;
    SessionEnvironment environment;
    Arguments expected;
  };
  // Only the case with both displays and no choice by the user gains "-platform xcb". With
  // QT_QPA_PLATFORM set nothing may be added, because Qt lets the argument win over the variable
  // and the user's choice would be lost.
  const Case cases[] = {
      {"an X11 session", {}, x11, {"/usr/bin/VeskLauncher"}},
      {"a Wayland session with Xwayland", {}, xwayland, {"/usr/bin/VeskLauncher", "-platform", "xcb"}},
      {"a Wayland session without it", {}, waylandOnly, {"/usr/bin/VeskLauncher"}},
      {"the user's -platform", "wayland", xwayland, {"/usr/bin/VeskLauncher", "-platform", "wayland"}},
      {"the user's -platform in an X11 session", "offscreen", x11, {"/usr/bin/VeskLauncher", "-platform", "offscreen"}},
      {"the user's QT_QPA_PLATFORM, which Qt reads itself", {}, userChoice, {"/usr/bin/VeskLauncher"}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(qtArgumentsFor("/usr/bin/VeskLauncher", c.userPlatform, c.environment), c.expected) << c.what;
  }
}

TEST(QtArgumentsTest, PlatformPluginsAreLookedForWhereQtLooks) {
  const std::filesystem::path qtOwn = QLibraryInfo::path(QLibraryInfo::PluginsPath).toStdString();
  testing::EnvironmentOverride environment;
  // Cleared first, since values from the shell that runs the test would add folders to the
  // expected list.
  environment.set("QT_QPA_PLATFORM_PLUGIN_PATH", std::nullopt).set("QT_PLUGIN_PATH", std::nullopt);
  EXPECT_EQ(qtPlatformPluginFolders("/opt/vesk"),
            (std::vector<std::filesystem::path>{qtOwn / "platforms", "/opt/vesk/platforms"}));
  // The first variable names the platforms folder itself and is used as it stands; each entry of
  // the second gets "platforms" appended. "/a::/b/" gives /a/platforms and /b/platforms: the empty
  // entry between the colons adds nothing. The order is that of the search, with Qt's own folder
  // and the application's last.
  environment.set("QT_QPA_PLATFORM_PLUGIN_PATH", "/extra/platforms").set("QT_PLUGIN_PATH", "/a::/b/");
  EXPECT_EQ(qtPlatformPluginFolders("/opt/vesk"),
            (std::vector<std::filesystem::path>{"/extra/platforms", "/a/platforms", "/b/platforms", qtOwn / "platforms",
                                                "/opt/vesk/platforms"}));
  // Both variables lead to /a/platforms here, which keeps its first place in the list.
  environment.set("QT_QPA_PLATFORM_PLUGIN_PATH", "/a/platforms").set("QT_PLUGIN_PATH", "/a");
  EXPECT_EQ(qtPlatformPluginFolders("/opt/vesk"),
            (std::vector<std::filesystem::path>{"/a/platforms", qtOwn / "platforms", "/opt/vesk/platforms"}))
      << "each folder once";
}

TEST(QtArgumentsTest, ThePlatformsInstalledAreReadFromThePluginsThemselves) {
  const std::filesystem::path qtOwn =
      std::filesystem::path(QLibraryInfo::path(QLibraryInfo::PluginsPath).toStdString()) / "platforms";
  // This reads the Qt installation the test runs with, so these three plugins must be present
  // there; further ones do no harm.
  const std::vector<std::string> installed = qtPlatformsIn({qtOwn});
  for (const char* platform : {"xcb", "offscreen", "minimal"}) {
    EXPECT_NE(std::find(installed.begin(), installed.end(), platform), installed.end()) << platform;
  }
  // A folder of files that only look like plugins, an empty folder and a missing one add nothing.
  testing::TempFolder lookalikes, empty;
  // The names suggest Wayland plugins, so a search that went by file names would report a platform
  // here.
  std::ofstream(lookalikes.path() / "libqwayland-generic.so") << "not a library";
  std::filesystem::create_directory(lookalikes.path() / "libqwayland-egl.so");
  EXPECT_EQ(qtPlatformsIn({lookalikes.path(), empty.path(), empty.path() / "missing"}), std::vector<std::string>{});
  // Entries that cannot be read in the first folder neither end the search nor change what the
  // next folder yields.
  EXPECT_EQ(qtPlatformsIn({lookalikes.path(), qtOwn}), installed);
}

TEST(QtArgumentsTest, APlatformNoPluginProvidesIsNamedWithWhatToDo) {
  // These folders only supply the text of the message, joined by commas in the order given, so
  // they need not exist.
  const std::vector<std::filesystem::path> folders{"/usr/lib/qt6/plugins/platforms", "/opt/vesk/platforms"};
  const std::vector<std::string> installed{"minimal", "offscreen", "xcb"};
  struct Case {
    std::string platform;
    std::vector<std::string> installed;
    // Empty when an installed plugin provides the platform.
    std::optional<std::string> problem;
  };
  const std::string looked = " (looked in /usr/lib/qt6/plugins/platforms, /opt/vesk/platforms)";
  // The ending of the message depends on the case: a Wayland name gets the package to install,
  // another name the list of installed platforms, and an empty list a sentence of its own.
  // "xcb:nomitshm" is matched by "xcb" alone.
  const Case cases[] = {
      {"xcb", installed, std::nullopt},
      // Qt compares names in any case and takes the plugin's options after a colon.
      {"XCB", installed, std::nullopt},
      {"xcb:nomitshm", installed, std::nullopt},
      {"wayland", installed,
       "Qt has no platform plugin for 'wayland'" + looked + "; install Qt's Wayland plugin (the package qt6-wayland)"},
      {"wayland-egl", installed,
       "Qt has no platform plugin for 'wayland-egl'" + looked +
           "; install Qt's Wayland plugin (the package qt6-wayland)"},
      {"wayland", {"wayland", "xcb"}, std::nullopt},
      {"nosuch", installed,
       "Qt has no platform plugin for 'nosuch'" + looked + "; the platforms installed are minimal, offscreen, xcb"},
      {"xcb", {}, "Qt has no platform plugin for 'xcb'" + looked + "; no Qt platform plugin is installed"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(missingQtPlatform(c.platform, c.installed, folders), c.problem) << c.platform;
  }
}

}  // namespace
}  // namespace vesk
