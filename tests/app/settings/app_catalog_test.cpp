// The installed applications as the Desktop Entry rules find them in the XDG folders: names,
// icons, ids in subfolders, which folder wins, and the id of an entry the user picked.
#include <gtest/gtest.h>

#include "app/settings/xdg_applications_fixture.hpp"
#include "platform/xdg/xdg_app_catalog.hpp"

namespace vesk::testing {
namespace {

// Desktop entry files are written into temporary application folders, and the catalog is then
// asked in both directions: from an id to its entry, and from a picked file to its id. The catalog
// is built before a test body runs, so its lookups have to see files written after its
// construction. Both directions rest on the folder order checked first, since it decides which
// copy of an id counts.
class AppCatalogTest : public XdgApplicationsTest {
 protected:
  XdgAppCatalog catalog_;
};

TEST_F(AppCatalogTest, FoldersComeInTheirOrderAndIgnoreRelativeEntries) {
  EXPECT_EQ(xdgApplicationFolders(), (std::vector<std::filesystem::path>{user(), vendor(), system()}));
  EnvironmentOverride defaults;
  // An unset XDG_DATA_HOME falls back to .local/share below HOME, and an empty XDG_DATA_DIRS
  // counts like an unset one, which gives the two /usr folders.
  defaults.set("XDG_DATA_HOME", std::nullopt).set("XDG_DATA_DIRS", "").set("HOME", "/home/someone");
  EXPECT_EQ(xdgApplicationFolders(),
            (std::vector<std::filesystem::path>{"/home/someone/.local/share/applications",
                                                "/usr/local/share/applications", "/usr/share/applications"}));
}

TEST_F(AppCatalogTest, LooksUpNameIconAndFileByTheDesktopEntryRules) {
  const auto editor = writeDesktopEntry(system() / "org.example.Editor.desktop",
                                        "Name=Editor\nName[de]=Bearbeiter\nIcon=accessories-text-editor\n");
  // A subfolder becomes part of the id: vendor/tool.desktop is found as vendor-tool.
  const auto tool = writeDesktopEntry(system() / "vendor/tool.desktop", "Name=Vendor Tool\nIcon=/opt/tool/icon.png\n");
  writeDesktopEntry(system() / "org.example.Shadowed.desktop", "Name=System copy\n");
  writeDesktopEntry(user() / "org.example.Shadowed.desktop", "Name=User copy\n");
  writeDesktopEntry(system() / "org.example.Deleted.desktop", "Name=Deleted\n");
  // The vendor folder comes before the system one, so this Hidden entry ends the lookup instead of
  // letting it fall through to the visible copy.
  writeDesktopEntry(vendor() / "org.example.Deleted.desktop", "Hidden=true\n");
  writeDesktopEntry(system() / "org.example.Link.desktop", "Type=Link\nURL=https://example.com\n");
  // Lies in none of the application folders; the ids with dots below must not climb out to it.
  writeDesktopEntry(root_ / "home/org.example.Outside.desktop", "Name=Outside\n");

  EXPECT_EQ(catalog_.application("org.example.Editor"),
            (CatalogApplication{"Editor", "accessories-text-editor", editor}));
  EXPECT_EQ(catalog_.application("org.example.Editor.desktop")->name, "Editor") << "either form of the id";
  EXPECT_EQ(catalog_.application("vendor-tool"), (CatalogApplication{"Vendor Tool", "/opt/tool/icon.png", tool}));
  EXPECT_EQ(catalog_.application("org.example.Shadowed")->name, "User copy");
  for (const char* missing : {"org.example.Deleted", "org.example.Link", "org.example.Unknown", "",
                              "..-home-org.example.Outside", "../org.example.Outside"}) {
    EXPECT_EQ(catalog_.application(missing), std::nullopt) << missing;
  }
}

TEST_F(AppCatalogTest, APickedEntryIsNamedByItsPathBelowAnApplicationFolder) {
  const auto editor = writeDesktopEntry(system() / "org.example.Editor.desktop", "");
  const auto nested = writeDesktopEntry(vendor() / "kde/org.kde.Tool.desktop", "");
  const auto link = writeDesktopEntry(system() / "org.example.Link.desktop", "Type=Link\nURL=https://example.com\n");
  const auto hidden = writeDesktopEntry(user() / "org.example.Gone.desktop", "Hidden=true\n");
  // Has the same file name as the editor entry, so only its folder can rule it out.
  const auto outside = writeDesktopEntry(root_ / "elsewhere/org.example.Editor.desktop", "");
  const auto notDesktop = writeDesktopEntry(system() / "org.example.Notes.txt", "");
  // Gives the editor entry a second path, so its id must not depend on how the path is spelled.
  std::filesystem::create_directory_symlink(root_ / "system", root_ / "linked");

  struct Case {
    std::filesystem::path file;
    std::optional<std::string> id;
  };
  const Case cases[] = {
      {editor, "org.example.Editor"},
      {nested, "kde-org.kde.Tool"},
      {root_ / "linked/applications/org.example.Editor.desktop", "org.example.Editor"},
      {system() / "../applications/./org.example.Editor.desktop", "org.example.Editor"},
      {link, std::nullopt},
      {hidden, std::nullopt},
      {outside, std::nullopt},
      {notDesktop, std::nullopt},
      {system() / "org.example.Missing.desktop", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(catalog_.bundleIDOfFile(c.file), c.id) << c.file;
  // A dash in an id may stand for a slash or for itself, so the id has to lead back to
  // kde/org.kde.Tool.desktop.
  EXPECT_EQ(catalog_.application("kde-org.kde.Tool")->file, nested) << "the id finds its entry again";
}

}  // namespace
}  // namespace vesk::testing
