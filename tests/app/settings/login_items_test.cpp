// Starting at login: the autostart entry in a temporary XDG_CONFIG_HOME, changes made only
// when the state differs, and one log line for a change that fails.
#include <sys/stat.h>

#include <string>
#include <string_view>

#include <gtest/gtest.h>

#include "platform/testing/memory_login_items.hpp"
#include "platform/xdg/autostart_login_items.hpp"
#include "settings/window/launch_at_login.hpp"
#include "support/environment_override.hpp"
#include "support/file_bytes.hpp"
#include "support/temp_folder.hpp"

namespace vesk::testing {
namespace {

// Checks setLaunchAtLogin against real autostart files and against an in-memory implementation,
// then the text of the Exec value. The fixture points XDG_CONFIG_HOME at a temporary folder, and
// the AutostartLoginItems under test finds its entries through that variable. The tests write or
// read the desktop files themselves and compare them with what the function returns and logs. The
// inode number, 0 when stat fails, shows whether an entry was replaced by a new file.
ino_t inode(const std::filesystem::path& path) {
  struct stat info {};
  return ::stat(path.c_str(), &info) == 0 ? info.st_ino : 0;
}

class LoginItems : public ::testing::Test {
 protected:
  // Members are made before this body runs, so items_ already exists when the variable is set. The
  // tests therefore rely on the folder being looked up at use and not when items_ is constructed.
  LoginItems() { environment_.set("XDG_CONFIG_HOME", config_.path().string()); }

  // Declared first and so destroyed last: the folder outlives both the override that names it and
  // items_.
  TempFolder config_;
  EnvironmentOverride environment_;
  // The space in the program path forces quotes in the Exec line, and the earlier id stands for
  // the file vesk-launcher.desktop.
  AutostartLoginItems items_{{.desktopFileID = "io.github.VeskLauncher",
                              .program = "/opt/Vesk Launcher/VeskLauncher",
                              .name = "Vesk Launcher",
                              .icon = "io.github.VeskLauncher",
                              .earlierIDs = {"vesk-launcher"}}};
};

TEST_F(LoginItems, EnablingWritesTheEntryOnceAndDisablingRemovesIt) {
  const auto entry = config_ / "autostart" / "io.github.VeskLauncher.desktop";
  EXPECT_EQ(items_.entryPath(), entry);
  std::string logged;
  const auto log = [&logged](std::string_view line) { logged += std::string(line) + '\n'; };
  // The result is the state after the call, not whether the call succeeded: on gives true here,
  // and the successful switch to off below gives false.
  EXPECT_TRUE(setLaunchAtLogin(items_, true, log));
  EXPECT_EQ(contents(entry),
            "[Desktop Entry]\nType=Application\nName=Vesk Launcher\nExec=\"/opt/Vesk Launcher/VeskLauncher\"\n"
            "Icon=io.github.VeskLauncher\nX-GNOME-Autostart-enabled=true\n");
  const ino_t written = inode(entry);
  EXPECT_TRUE(setLaunchAtLogin(items_, true, log));
  EXPECT_EQ(inode(entry), written) << "enabling again writes nothing";

  EXPECT_FALSE(setLaunchAtLogin(items_, false, log));
  EXPECT_FALSE(std::filesystem::exists(entry));
  // With no entry left the state is already off, so this call has nothing to do and must not log
  // an error about a missing file.
  EXPECT_FALSE(setLaunchAtLogin(items_, false, log));
  EXPECT_EQ(logged, "");
}

TEST_F(LoginItems, AnEntryTheUserHidIsOffAndEnablingReplacesIt) {
  const auto entry = config_ / "autostart" / "io.github.VeskLauncher.desktop";
  std::filesystem::create_directories(entry.parent_path());
  // The blanks around the equals sign are on purpose: the key has to be recognised with them as
  // well, or the entry would count as on.
  put(entry, "[Desktop Entry]\nType=Application\nExec=old\nHidden = true\n");
  EXPECT_FALSE(items_.isEnabled());
  std::string logged;
  const auto log = [&logged](std::string_view line) { logged += std::string(line) + '\n'; };
  EXPECT_FALSE(setLaunchAtLogin(items_, false, log));
  EXPECT_TRUE(std::filesystem::exists(entry)) << "already off: left as the user made it";
  EXPECT_TRUE(setLaunchAtLogin(items_, true, log));
  EXPECT_EQ(contents(entry).find("Hidden"), std::string::npos);
}

// An entry an earlier version wrote under its old id still starts the application at login:
// it shows as on, and either change leaves only the entry under the present id, if any.
TEST_F(LoginItems, AnEntryUnderTheEarlierIdCountsAndIsReplaced) {
  const auto earlier = config_ / "autostart" / "vesk-launcher.desktop";
  const auto present = config_ / "autostart" / "io.github.VeskLauncher.desktop";
  // The first pass leaves the present entry behind and the second adds the earlier one again, so
  // disable() starts with two files and has to remove both.
  for (const bool enable : {true, false}) {
    std::filesystem::create_directories(earlier.parent_path());
    put(earlier, "[Desktop Entry]\nType=Application\nName=Vesk Launcher\nExec=/usr/bin/VeskLauncher\n");
    EXPECT_TRUE(items_.isEnabled());
    // Called directly, because setLaunchAtLogin would find the earlier entry already on and change
    // nothing when asked to enable. An empty optional means no error.
    EXPECT_EQ(enable ? items_.enable() : items_.disable(), std::nullopt);
    EXPECT_FALSE(std::filesystem::exists(earlier)) << enable;
    EXPECT_EQ(std::filesystem::exists(present), enable);
    EXPECT_EQ(items_.isEnabled(), enable);
  }
}

TEST_F(LoginItems, AFolderThatCannotBeWrittenGivesFalseAndOneLineOnStandardError) {
  // A file where the configuration folder should be: no folder can be made below it, even
  // for root.
  put(config_ / "not-a-folder", "");
  environment_.set("XDG_CONFIG_HOME", (config_ / "not-a-folder").string());
  ::testing::internal::CaptureStderr();
  // Without a log argument the line goes to standard error, so the capture has to start before
  // this call.
  EXPECT_FALSE(setLaunchAtLogin(items_, true));
  const std::string err = ::testing::internal::GetCapturedStderr();
  EXPECT_TRUE(err.starts_with("Vesk Launcher: login item change failed: The folder ")) << err;
  EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
}

TEST_F(LoginItems, AFailedChangeIsLoggedAndTheRealStateReturned) {
  MemoryLoginItems memory;
  memory.failure = LoginItemError{"The desktop said no."};
  std::string logged;
  const auto log = [&logged](std::string_view line) { logged += std::string(line) + '\n'; };
  // The change was asked for but failed, so the memory state is still off, and that state is
  // returned instead of the wish.
  EXPECT_FALSE(setLaunchAtLogin(memory, true, log));
  EXPECT_EQ(logged, "Vesk Launcher: login item change failed: The desktop said no.\n");
  memory.failure.reset();
  memory.enabled = true;
  // Counting starts again here, so that the check below covers only the next call, which asks for
  // the state already set.
  memory.changes = 0;
  EXPECT_TRUE(setLaunchAtLogin(memory, true, log));
  EXPECT_EQ(memory.changes, 0);
}

TEST(LoginItemsExec, TheExecValueQuotesReservedCharactersAndEscapesTheString) {
  struct Case {
    std::string program, exec;
  };
  // Two layers apply in turn: quoting for Exec, then escaping for a desktop file string. For a
  // dollar sign the first puts one backslash before it and the second doubles that backslash, so
  // the file holds two. A backslash in the path becomes two, then four. A percent sign is doubled
  // but needs no quotes, and a line break ends up as a backslash and the letter n.
  const Case cases[] = {
      {"/usr/bin/VeskLauncher", "/usr/bin/VeskLauncher"},
      {"/opt/My Apps/vesk", "\"/opt/My Apps/vesk\""},
      {"/opt/100%/vesk", "/opt/100%%/vesk"},
      {"/tmp/a$b", "\"/tmp/a\\\\$b\""},
      {"/tmp/\"q\"\\z", "\"/tmp/\\\\\"q\\\\\"\\\\\\\\z\""},
      {"/tmp/line\nbreak", "\"/tmp/line\\nbreak\""},
  };
  for (const Case& c : cases) EXPECT_EQ(desktopExecValue(c.program), c.exec) << c.program;
}

}  // namespace
}  // namespace vesk::testing
