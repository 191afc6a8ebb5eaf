// Reveal and properties go to the file manager's D-Bus service, preview to the desktop's
// previewer; without them, the parent folder or the file itself opens in its default
// application.
#include <gtest/gtest.h>

#include <fstream>

#include <QUrl>

#include "app_dbus/desktop_session.hpp"
#include "app_dbus/fake_service.hpp"
#include "platform/gio/gio_workspace.hpp"
#include "support/event_loop.hpp"

namespace vesk {
namespace {

using testing::DesktopSession;
using testing::FakeService;
using Strings = std::vector<std::string>;

// The space, the quotes and the $(x) show whether a path survives being turned into a URI: the
// space has to arrive as %20, and decoding has to give back this exact string. Nothing creates the
// file, as the fakes only record calls.
const std::string kPath = "/srv/some folder/a \"b\" $(x).txt";

TEST(FileManagerTest, RevealAndGetInfoReachTheFileManager) {
  FakeService fileManager("org.freedesktop.FileManager1", "/org/freedesktop/FileManager1");
  ASSERT_TRUE(fileManager.registered());
  GioWorkspace workspace;
  workspace.reveal(kPath);
  workspace.showProperties(kPath);
  // The fake has no thread of its own here, so it records calls only while this thread's event
  // loop runs.
  ASSERT_TRUE(testing::runUntil([&] { return fileManager.calls().size() == 2; }, 5000));

  const char* methods[] = {"ShowItems", "ShowItemProperties"};
  for (int i = 0; i < 2; ++i) {
    QDBusMessage call = fileManager.calls()[i];
    EXPECT_EQ(call.interface(), "org.freedesktop.FileManager1");
    EXPECT_EQ(call.member(), methods[i]);
    // An array of strings, the URIs, followed by a single string.
    EXPECT_EQ(call.signature(), "ass");
    QStringList uris = call.arguments()[0].toStringList();
    ASSERT_EQ(uris.size(), 1);
    EXPECT_TRUE(uris[0].startsWith("file:///srv/some%20folder/"));
    EXPECT_EQ(QUrl(uris[0]).toLocalFile().toStdString(), kPath);
  }
  // A fallback could start after the call was recorded, so an absent marker means something only
  // after a short wait.
  testing::runFor(200);
  EXPECT_FALSE(std::filesystem::exists(DesktopSession::get().root / "markers/default")) << "nothing else opened";
}

TEST(FileManagerTest, PreviewReachesTheDesktopsPreviewer) {
  FakeService previewer("org.gnome.NautilusPreviewer", "/org/gnome/NautilusPreviewer");
  ASSERT_TRUE(previewer.registered());
  GioWorkspace workspace;
  workspace.preview(kPath);
  ASSERT_TRUE(testing::runUntil([&] { return previewer.calls().size() == 1; }, 5000));

  QDBusMessage call = previewer.calls()[0];
  EXPECT_EQ(call.interface(), "org.gnome.NautilusPreviewer");
  EXPECT_EQ(call.member(), "ShowFile");
  // A string, a 32-bit integer and a boolean: the URI, then 0 and false as checked below.
  EXPECT_EQ(call.signature(), "sib");
  EXPECT_EQ(QUrl(call.arguments()[0].toString()).toLocalFile().toStdString(), kPath);
  EXPECT_EQ(call.arguments()[1].toInt(), 0);
  EXPECT_FALSE(call.arguments()[2].toBool());
  testing::runFor(200);
  EXPECT_FALSE(std::filesystem::exists(DesktopSession::get().root / "markers/default")) << "nothing else opened";
}

// The fake of the test above gave up its name when it was destroyed, so no previewer from there
// answers here.
TEST(FileManagerTest, WithoutAPreviewerTheFileOpensInItsDefaultApplication) {
  const DesktopSession& desktop = DesktopSession::get();
  std::filesystem::path folder = desktop.root / "preview me";
  std::filesystem::create_directories(folder);
  std::string file = (folder / "notes $(x).txt").string();
  // The temporary stream closes at the end of this statement, so the content is written before the
  // preview starts.
  std::ofstream(file) << "notes\n";
  GioWorkspace workspace;
  workspace.preview(file);
  // A single argument equal to the path also shows that no shell expanded $(x) or split the name
  // at its space.
  EXPECT_EQ(desktop.takeArguments("default"), Strings{file});
}

TEST(FileManagerTest, WithoutAFileManagerTheParentFolderOpens) {
  const DesktopSession& desktop = DesktopSession::get();
  std::filesystem::path folder = desktop.root / "docs with space";
  std::filesystem::create_directories(folder);
  std::string file = (folder / "report.txt").string();
  GioWorkspace workspace;
  workspace.reveal(file);
  EXPECT_EQ(desktop.takeArguments("default"), Strings{folder.string()});
  workspace.showProperties(file);
  // The earlier takeArguments removed the marker, so this one can only come from showProperties.
  EXPECT_EQ(desktop.takeArguments("default"), Strings{folder.string()});
}

}  // namespace
}  // namespace vesk
