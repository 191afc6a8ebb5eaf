// Password fields as the desktop's accessibility bus tells them, on a desktop the test makes:
// a private session bus (the program restarts itself under dbus-run-session), the desktop's
// accessibility bus on it, a private Xvfb managed by openbox, and the applications the tests
// start. Accessibility stays off, as on most desktops.
#include <sys/stat.h>

#include <QApplication>

#include <gtest/gtest.h>

#include "app_a11y/accessibility_bus.hpp"
#include "support/openbox.hpp"
#include "support/private_session_bus.hpp"
#include "support/temp_folder.hpp"
#include "support/xvfb.hpp"

int main(int argc, char** argv) {
  vesk::testing::runOnPrivateSessionBus(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  if (::testing::GTEST_FLAG(list_tests)) return RUN_ALL_TESTS();  // listing needs no desktop
  vesk::testing::Xvfb server;
  // The accessibility bus of this run's own: its socket in a runtime folder of its own (the
  // machine's and other runs' stay apart), its output nowhere near the test's, and all of it
  // ended with the test, not left behind by the private session bus.
  vesk::testing::TempFolder runtime;
  ::chmod(runtime.path().c_str(), 0700);
  qputenv("XDG_RUNTIME_DIR", QByteArray::fromStdString(runtime.path().string()));
  vesk::testing::AccessibilityBus accessibility;
  vesk::testing::Openbox openbox;
  qputenv("QT_QPA_PLATFORM", "xcb");
  qunsetenv("QT_LINUX_ACCESSIBILITY_ALWAYS_ON");  // this program's own windows stay off the bus
  QApplication application(argc, argv);
  return RUN_ALL_TESTS();
}
