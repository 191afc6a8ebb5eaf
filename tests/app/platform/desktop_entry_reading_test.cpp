/*
 * Writes small .desktop files into a temporary folder, reads each back with readDesktopEntry, and
 * checks the optional it returns. An empty result means the file is no runnable application; a
 * filled one carries the keys and whether the entry shows in the current desktop. The environment
 * has to be set before each read, since the outcome is checked against it.
 */
#include "platform/desktop_entry.hpp"

#include <gtest/gtest.h>

#include <fstream>

#include "support/desktop_entries.hpp"
#include "support/environment_override.hpp"
#include "support/temp_folder.hpp"

namespace vesk {
namespace {

// OnlyShowIn and NotShowIn against XDG_CURRENT_DESKTOP: the first current desktop that a list
// names decides; with none named, only an OnlyShowIn hides the entry.
TEST(DesktopEntryReading, TheCurrentDesktopsDecideInTheirOrderWhereAnEntryShows) {
  struct Case {
    const char* lines;
    const char* desktops;  // nullptr: XDG_CURRENT_DESKTOP unset
    bool shown;
  };
  // The order counts when both lists match: under "XFCE:GNOME" the XFCE in NotShowIn hides the
  // entry, under "GNOME:XFCE" the GNOME in OnlyShowIn shows it. In "ubuntu:XFCE" no list names
  // ubuntu, so XFCE decides. An OnlyShowIn with no names still hides.
  const Case cases[] = {
      {"", nullptr, true},
      {"OnlyShowIn=XFCE;\n", nullptr, false},
      {"NotShowIn=XFCE;\n", nullptr, true},
      {"OnlyShowIn=XFCE;\n", "XFCE", true},
      {"OnlyShowIn=GNOME;XFCE;\n", "ubuntu:XFCE", true},
      {"OnlyShowIn=XFCE;\n", "GNOME", false},
      {"NotShowIn=XFCE;\n", "XFCE", false},
      {"NotShowIn=XFCE;\n", "GNOME", true},
      {"OnlyShowIn=GNOME;\nNotShowIn=XFCE;\n", "XFCE:GNOME", false},
      {"OnlyShowIn=GNOME;\nNotShowIn=XFCE;\n", "GNOME:XFCE", true},
      {"OnlyShowIn=\n", "GNOME", false},
  };
  testing::TempFolder root;
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.lines) + " in " + (c.desktops ? c.desktops : "(unset)"));
    testing::EnvironmentOverride environment;
    environment.set("XDG_CURRENT_DESKTOP", c.desktops ? std::optional<std::string>(c.desktops) : std::nullopt);
    const auto file = testing::writeDesktopEntry(root / "app.desktop", c.lines);
    const std::optional<DesktopEntry> entry = readDesktopEntry(file.string());
    // An entry hidden here must still be read, with the flag false; stopping also keeps an empty
    // optional from being dereferenced below.
    ASSERT_TRUE(entry);
    EXPECT_EQ(entry->shownInThisDesktop, c.shown);
  }
}

// What a file must be to count as an application, and the keys read from one.
TEST(DesktopEntryReading, OnlyRunnableApplicationEntriesAreReadWithTheirKeys) {
  testing::TempFolder root;
  testing::EnvironmentOverride environment;
  // The first three normally outrank LANG when a message language is chosen, so they are unset to
  // let "C" decide on a machine with any locale.
  environment.set("LANGUAGE", std::nullopt)
      .set("LC_ALL", std::nullopt)
      .set("LC_MESSAGES", std::nullopt)
      .set("LANG", "C");
  const std::pair<const char*, const char*> refused[] = {
      {"link", "Type=Link\nURL=https://example.com\n"},
      {"hidden", "Hidden=true\n"},
      {"tryexec", "TryExec=/nonexistent/vesk-program\n"},
      {"missing", "Exec=vesk-not-installed %f\n"},
      {"unparsable", "Exec=\"env\n"},
  };
  for (const auto& [name, lines] : refused) {
    EXPECT_FALSE(readDesktopEntry(testing::writeDesktopEntry(root / (std::string(name) + ".desktop"), lines).string()))
        << name;
  }
  const auto other = root / "other-group.desktop";
  // The temporary stream closes at the end of this statement, so the text is on disk before the
  // read. The application group itself is filled in; what differs is that another group comes
  // first.
  std::ofstream(other) << "[Other]\nA=b\n[Desktop Entry]\nType=Application\nName=X\nExec=true\n";
  EXPECT_FALSE(readDesktopEntry(other.string()));

  const auto file = testing::writeDesktopEntry(
      root / "full.desktop",
      "Name=Files\nGenericName=File Manager\nExec=  /usr/bin/env --new-window %U\nKeywords=folder;disk;\n"
      "Categories=GTK;Utility;\nNoDisplay=true\n");
  const std::optional<DesktopEntry> entry = readDesktopEntry(file.string());
  ASSERT_TRUE(entry);
  EXPECT_EQ(entry->path, file.string());
  EXPECT_EQ(entry->name, "Files");
  EXPECT_EQ(entry->untranslatedName, "Files");
  EXPECT_EQ(entry->genericName, "File Manager");
  // Leading spaces, the folder and the arguments are all dropped: "  /usr/bin/env --new-window %U"
  // gives "env".
  EXPECT_EQ(entry->program, "env");
  // The closing semicolon ends the last item and adds no empty one.
  EXPECT_EQ(entry->keywords, (std::vector<std::string>{"folder", "disk"}));
  EXPECT_EQ(entry->categories, (std::vector<std::string>{"GTK", "Utility"}));
  // NoDisplay is reported as a flag and, unlike Hidden=true above, does not make the read fail.
  EXPECT_TRUE(entry->noDisplay);
}

}  // namespace
}  // namespace vesk
