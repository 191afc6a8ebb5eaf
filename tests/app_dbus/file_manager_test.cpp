// Reveal and properties go to the file manager's D-Bus service; without one, the parent
// folder opens in its default application.
#include <gtest/gtest.h>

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

const std::string kPath = "/srv/some folder/a \"b\" $(x).txt";

TEST(FileManagerTest, RevealAndGetInfoReachTheFileManager) {
  FakeService fileManager("org.freedesktop.FileManager1", "/org/freedesktop/FileManager1");
  ASSERT_TRUE(fileManager.registered());
  GioWorkspace workspace;
  workspace.reveal(kPath);
  workspace.showProperties(kPath);
  ASSERT_TRUE(testing::runUntil([&] { return fileManager.calls().size() == 2; }, 5000));

  const char* methods[] = {"ShowItems", "ShowItemProperties"};
  for (int i = 0; i < 2; ++i) {
    QDBusMessage call = fileManager.calls()[i];
    EXPECT_EQ(call.interface(), "org.freedesktop.FileManager1");
    EXPECT_EQ(call.member(), methods[i]);
    EXPECT_EQ(call.signature(), "ass");
    QStringList uris = call.arguments()[0].toStringList();
    ASSERT_EQ(uris.size(), 1);
    EXPECT_TRUE(uris[0].startsWith("file:///srv/some%20folder/"));
    EXPECT_EQ(QUrl(uris[0]).toLocalFile().toStdString(), kPath);
  }
  testing::runFor(200);
  EXPECT_FALSE(std::filesystem::exists(DesktopSession::get().root / "markers/default")) << "nothing else opened";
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
  EXPECT_EQ(desktop.takeArguments("default"), Strings{folder.string()});
}

}  // namespace
}  // namespace vesk
