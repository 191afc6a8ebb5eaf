/*
 * Builds a throwaway home and system folder of desktop entries and checks the applications and
 * settings panes that a scan of them yields. The fixture's constructor sets HOME and the locale
 * variables and writes the entries before a test calls scanApplicationFolders, because titles
 * follow the locale and subtitles shorten the home to "~". Each test picks the folders to pass, so
 * an entry that shadows another in one test can be left out in the next. Results are compared in
 * order, which fixes the order of the list as well as its content.
 */
#include "services/application_scan.hpp"

#include <gtest/gtest.h>

#include "support/desktop_entries.hpp"
#include "support/environment_override.hpp"
#include "support/temp_folder.hpp"

namespace vesk {
namespace {

namespace fs = std::filesystem;
using testing::writeDesktopEntry;
using Strings = std::vector<std::string>;

Strings titles(const std::vector<SearchItem>& items) {
  Strings out;
  for (const SearchItem& item : items) out.push_back(item.title);
  return out;
}

// A home with its own application folder, and a system folder, as XDG lays them out.
class ApplicationScanTest : public ::testing::Test {
 protected:
  ApplicationScanTest() {
    // LANGUAGE, LC_ALL and LC_MESSAGES take precedence over LANG for messages, so they are unset;
    // otherwise the locale of the machine running the tests would decide the titles.
    environment.set("HOME", root.path().string())
        .set("LANGUAGE", std::nullopt)
        .set("LC_ALL", std::nullopt)
        .set("LC_MESSAGES", std::nullopt)
        .set("LANG", "de_DE.UTF-8");
    writeDesktopEntry(user / "gedit.desktop", "Name=My Editor\n");
    writeDesktopEntry(user / ".hidden.desktop", "");
    writeDesktopEntry(user / "kde" / "konsole.desktop", "Name=Konsole\n");
    writeDesktopEntry(user / "kde" / "deeper" / "too-deep.desktop", "");
    writeDesktopEntry(user / "viewer.desktop", "Name=Viewer\n");
    fs::create_symlink(user / "viewer.desktop", user / "viewer-link.desktop");

    writeDesktopEntry(system / "gedit.desktop", "Name=Text Editor\n");
    // The entry repeats itself on purpose: "env" is both the program and a keyword, and "Files" is
    // both the untranslated name and a keyword, so the expected keywords show that each is kept
    // once.
    writeDesktopEntry(system / "translated.desktop",
                      "Name=Files\nName[de]=Dateien\nGenericName=File Manager\nExec=/usr/bin/env --new-window %U\n"
                      "Keywords=folder;env;Files;\n");
    writeDesktopEntry(system / "phone.app.desktop", "Name=Phone.app\nExec=true\n");
    writeDesktopEntry(system / "nodisplay.desktop", "NoDisplay=true\n");
    writeDesktopEntry(system / "hidden.desktop", "Hidden=true\n");
    writeDesktopEntry(system / "elsewhere.desktop", "OnlyShowIn=X-Vesk-Nowhere;\n");
    writeDesktopEntry(system / "notanapp.desktop", "Type=Link\nURL=https://example.com\n");
    writeDesktopEntry(system / "tryexec.desktop", "TryExec=/nonexistent/vesk-program\n");
    writeDesktopEntry(system / "uninstalled.desktop", "Exec=vesk-not-installed %f\n");
    // NoDisplay keeps this entry out of the applications, yet its Settings category still makes it
    // a settings pane. The next entry has that category too but is left out, as its OnlyShowIn
    // names another desktop.
    writeDesktopEntry(
        system / "network-panel.desktop",
        "Name=Network\nName[de]=Netzwerk\nCategories=GTK;Settings;X-GNOME-NetworkSettings;\nNoDisplay=true\n");
    writeDesktopEntry(system / "hidden-panel.desktop", "Categories=Settings;\nOnlyShowIn=X-Vesk-Nowhere;\n");
  }

  // Must stay declared before user and system, whose initialisers build on it in declaration
  // order.
  testing::TempFolder root;
  testing::EnvironmentOverride environment;
  fs::path user = root / ".local/share/applications";
  fs::path system = root / "usr/share/applications";
};

TEST_F(ApplicationScanTest, FindsEachShownApplicationOnceAndTheSettingsPanels) {
  ApplicationScan scan = scanApplicationFolders({user.string(), system.string(), (root / "missing").string()});
  // The user's gedit shadows the system's; the link and its target give one item, the
  // first name listed; one subfolder level is searched, hidden, deleted and foreign
  // entries and entries of other types or of missing programs are not listed.
  EXPECT_EQ(titles(scan.applications), (Strings{"My Editor", "Konsole", "Viewer", "Phone", "Dateien"}));
  EXPECT_EQ(scan.applications[1].id, (user / "kde" / "konsole.desktop").string());
  // "viewer-link.desktop" sorts before "viewer.desktop" because '-' precedes '.', so the link is
  // the one kept.
  EXPECT_EQ(scan.applications[2].path, (user / "viewer-link.desktop").string());

  std::string translated = (system / "translated.desktop").string();
  SearchItem files;
  files.id = translated;
  files.title = "Dateien";
  // The system folder lies inside the temporary HOME, which is why its path is shortened with "~"
  // too.
  files.subtitle = "~/usr/share/applications/translated.desktop";
  files.kind = ItemKind::application;
  files.path = translated;
  files.keywords = {"Files", "File Manager", "env", "folder", "translated"};
  EXPECT_EQ(scan.applications[4], files);
  // The title drops the ".app" of the name, and the full name stays as a keyword. "Phone.app" and
  // "phone.app" differ in case and are both kept.
  EXPECT_EQ(scan.applications[3].keywords, (Strings{"Phone.app", "true", "phone.app"}));

  ASSERT_EQ(scan.settingsPanes.size(), 1u);
  SearchItem pane;
  pane.id = "settings:network-panel.desktop";
  pane.title = "Netzwerk";
  pane.subtitle = "Desktop Settings";
  pane.kind = ItemKind::systemSetting;
  pane.path = (system / "network-panel.desktop").string();
  pane.argument = "x-apple.systempreferences:network-panel.desktop";
  pane.keywords = {"Netzwerk settings", "Netzwerk preferences"};
  EXPECT_EQ(scan.settingsPanes[0], pane);
}

TEST_F(ApplicationScanTest, ASettingsPanelInASubfolderIsNamedWithItsFolder) {
  // The subfolder is joined to the file name with '-', so xfce/display.desktop becomes
  // xfce-display.desktop.
  writeDesktopEntry(user / "xfce" / "display.desktop", "Categories=Settings;DesktopSettings;\n");
  ApplicationScan scan = scanApplicationFolders({user.string()});
  ASSERT_EQ(scan.settingsPanes.size(), 1u);
  EXPECT_EQ(scan.settingsPanes[0].id, "settings:xfce-display.desktop");
  EXPECT_EQ(scan.settingsPanes[0].argument, "x-apple.systempreferences:xfce-display.desktop");
}

TEST_F(ApplicationScanTest, WithoutATranslationTheUntranslatedNameIsTheTitle) {
  environment.set("LANG", "C.UTF-8");
  ApplicationScan scan = scanApplicationFolders({system.string()});
  // Without the user's folder nothing shadows the system's gedit, so "Text Editor" appears here.
  EXPECT_EQ(titles(scan.applications), (Strings{"Text Editor", "Phone", "Files"}));
  // "Files" is the title now, so it is no longer repeated among the keywords.
  EXPECT_EQ(scan.applications[2].keywords, (Strings{"File Manager", "env", "folder", "translated"}));
}

}  // namespace
}  // namespace vesk
