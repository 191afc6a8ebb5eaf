// The application's tests that need a real X server: each run of this program starts a
// private Xvfb, and Qt connects to it through xcb. The desktop entries it sees are only
// those the tests write into a private XDG_DATA_HOME.
#include <QApplication>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "support/temp_folder.hpp"
#include "support/xvfb.hpp"

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  vesk::testing::TempFolder dataHome;
  std::filesystem::create_directories(dataHome / "applications");  // watched from the first look on
  // The ordinary applications the tests' windows stand for have entries, as on a desktop: a
  // text editor, and this program for its own windows. A window that no entry and no
  // terminal's class names is one whose application is unknown.
  std::ofstream(dataHome / "applications/org.gnome.gedit.desktop")
      << "[Desktop Entry]\nType=Application\nName=Gedit\nExec=true\n";
  std::ofstream(dataHome / "applications/vesk_app_x11_tests.desktop")
      << "[Desktop Entry]\nType=Application\nName=Test Window\nExec=true\nNoDisplay=true\n";
  qputenv("XDG_DATA_HOME", QByteArray::fromStdString(dataHome.path().string()));
  qputenv("XDG_DATA_DIRS", QByteArray::fromStdString((dataHome.path() / "system").string()));
  vesk::testing::Xvfb server;
  qputenv("QT_QPA_PLATFORM", "xcb");
  QApplication application(argc, argv);
  return RUN_ALL_TESTS();
}
