// The application's tests against D-Bus services and the desktop's application database.
// The program restarts itself on a private session bus, so that the fake services the tests
// register live on a private session bus, and makes its own XDG folders before GIO reads
// them.
#include <filesystem>

#include <QApplication>

#include <gtest/gtest.h>

#include "app_dbus/desktop_session.hpp"
#include "platform/xdg/trash_emptying_child.hpp"
#include "support/private_session_bus.hpp"

int main(int argc, char** argv) {
  // The Trash's tests empty it in children that are this program started afresh.
  if (const auto status = vesk::xdg::runAsTrashChildIfAsked(argc, argv)) return *status;
  vesk::testing::runOnPrivateSessionBus(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  vesk::testing::DesktopSession::create();
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication application(argc, argv);
  int status = RUN_ALL_TESTS();
  std::error_code ignored;
  std::filesystem::remove_all(vesk::testing::DesktopSession::get().root, ignored);
  return status;
}
