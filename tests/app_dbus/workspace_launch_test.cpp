// Opening files, URLs and applications through the desktop's entries: every path reaches
// the program as one argument, whatever it holds.
#include <gtest/gtest.h>

#include <fstream>

#include "app_dbus/desktop_session.hpp"
#include "platform/gio/gio_workspace.hpp"
#include "support/event_loop.hpp"

namespace vesk {
namespace {

namespace fs = std::filesystem;
using testing::DesktopSession;
using Strings = std::vector<std::string>;

// Each test gets a real file whose folder and name hold spaces, quotes, backticks, `$(...)`, `;`
// and `&`, and opens it through a workspace. What the started entry received is read back with
// takeArguments and compared as a whole list, so a path split at a space or expanded on the way
// would not match.
class WorkspaceLaunchTest : public ::testing::Test {
 protected:
  // An ofstream makes no folders, so the folder comes first. The stream is a temporary that closes
  // at the end of its statement, so the text is written before a test body starts.
  WorkspaceLaunchTest() {
    fs::create_directories(folder);
    std::ofstream(file) << "plain text\n";
  }
  ~WorkspaceLaunchTest() override { fs::remove_all(folder); }

  // Members are initialised in the order they are declared: folder needs desktop, and file needs
  // folder.
  const DesktopSession& desktop = DesktopSession::get();
  fs::path folder = desktop.root / "it's a \"folder\" with $(touch pwned)";
  std::string file = (folder / "my notes; `id` & $HOME.txt").string();
  GioWorkspace workspace;
};

TEST_F(WorkspaceLaunchTest, OpenFileWithAnIdHandsThePathOverAsOneArgument) {
  EXPECT_EQ(workspace.openFile(file, "vesk-chosen.desktop"), std::nullopt);
  EXPECT_EQ(desktop.takeArguments("chosen"), Strings{file});
  EXPECT_EQ(workspace.openFile(file, "vesk-chosen"), std::nullopt) << "the id without its suffix names the same entry";
  EXPECT_EQ(desktop.takeArguments("chosen"), Strings{file});
  // `touch` with a relative name writes into the working directory of the shell that runs it, so
  // the marker is looked for in two places.
  EXPECT_FALSE(fs::exists(desktop.root / "markers/pwned"));
  EXPECT_FALSE(fs::exists("pwned"));
}

TEST_F(WorkspaceLaunchTest, NoIdOpensTheDefaultApplicationAndAnUnknownIdOpensNothing) {
  EXPECT_EQ(workspace.openFile(file, std::nullopt), std::nullopt);
  EXPECT_EQ(desktop.takeArguments("default"), Strings{file});
  // Both spellings must end in the same message, which names the id with its suffix.
  for (const std::string id : {"vesk-not-installed.desktop", "vesk-not-installed"}) {
    const std::optional<OpenFailure> missing = workspace.openFile(file, id);
    ASSERT_TRUE(missing) << id;
    EXPECT_EQ(missing->message, "No application \u201cvesk-not-installed.desktop\u201d on this computer");
  }
}

TEST_F(WorkspaceLaunchTest, ApplicationsStartFromTheirEntryFile) {
  std::string chosen = (desktop.applications / "vesk-chosen.desktop").string();
  EXPECT_EQ(workspace.openFileWithApplication(file, chosen), std::nullopt);
  EXPECT_EQ(desktop.takeArguments("chosen"), Strings{file});
  EXPECT_EQ(workspace.openApplication((desktop.applications / "vesk-pane.desktop").string()), std::nullopt);
  // An application opened by itself gets an empty argument list, not an empty path.
  EXPECT_EQ(desktop.takeArguments("pane"), Strings{});
  EXPECT_NE(workspace.openApplication((desktop.root / "nothing.desktop").string()), std::nullopt);
}

TEST_F(WorkspaceLaunchTest, ASettingsPaneURLStartsItsEntry) {
  // What follows the colon is taken as the id of a desktop entry.
  EXPECT_EQ(workspace.openURL("x-apple.systempreferences:vesk-pane.desktop"), std::nullopt);
  EXPECT_EQ(desktop.takeArguments("pane"), Strings{});
  std::optional<OpenFailure> unknown = workspace.openURL("x-apple.systempreferences:vesk-gone.desktop");
  ASSERT_TRUE(unknown);
  EXPECT_EQ(unknown->message, "No installed application has the id vesk-gone.desktop.");
}

TEST_F(WorkspaceLaunchTest, OpenWithListsTheApplicationsForTheFilesType) {
  std::vector<ApplicationChoice> choices = workspace.applicationsForFile(file);
  ApplicationChoice defaultViewer{"Default Viewer", (desktop.applications / "vesk-default.desktop").string()};
  ApplicationChoice chosen{"Chosen Editor", (desktop.applications / "vesk-chosen.desktop").string()};
  // The default first, and only this desktop's applications.
  EXPECT_EQ(choices, (std::vector<ApplicationChoice>{defaultViewer, chosen}));
  // A file that does not exist gives an empty list.
  EXPECT_TRUE(workspace.applicationsForFile((desktop.root / "missing.txt").string()).empty());
}

TEST_F(WorkspaceLaunchTest, TrashTakesTheFileAndRefusesAMissingOne) {
  EXPECT_EQ(workspace.moveToTrash(file), std::nullopt);
  EXPECT_FALSE(fs::exists(file));
  // The file keeps its own name in the trash, special characters included.
  EXPECT_TRUE(fs::exists(desktop.trashFiles / fs::path(file).filename()));
  std::optional<OpenFailure> missing = workspace.moveToTrash(file);
  ASSERT_TRUE(missing);
  // Only the start is compared; the reason after the colon is printed if the check fails.
  EXPECT_TRUE(missing->message.starts_with(file + " could not be moved to the Trash: ")) << missing->message;
}

}  // namespace
}  // namespace vesk
