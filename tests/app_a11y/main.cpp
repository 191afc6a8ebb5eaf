// Password fields as the desktop's accessibility bus tells them, on a desktop the test makes:
// a private session bus (the program restarts itself under dbus-run-session, whose bus starts
// the accessibility bus on demand), a private Xvfb managed by openbox, and the applications
// the tests start. Accessibility stays off, as on most desktops.
#include <sys/stat.h>

#include <QApplication>
#include <QProcess>

#include <gtest/gtest.h>

#include "support/openbox.hpp"
#include "support/private_session_bus.hpp"
#include "support/temp_folder.hpp"
#include "support/xvfb.hpp"

int main(int argc, char** argv) {
  vesk::testing::runOnPrivateSessionBus(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  if (::testing::GTEST_FLAG(list_tests)) return RUN_ALL_TESTS();  // listing needs no desktop
  vesk::testing::Xvfb server;
  // The accessibility bus makes its socket in the runtime folder, named after the display: a
  // folder of this run's own keeps it apart from any other run's and from the machine's.
  vesk::testing::TempFolder runtime;
  ::chmod(runtime.path().c_str(), 0700);
  qputenv("XDG_RUNTIME_DIR", QByteArray::fromStdString(runtime.path().string()));
  if (QProcess::execute("dbus-update-activation-environment", {"XDG_RUNTIME_DIR", "DISPLAY"}) != 0) {
    std::fprintf(stderr, "The private bus did not take the runtime folder.\n");
    return 1;
  }
  vesk::testing::Openbox openbox;
  qputenv("QT_QPA_PLATFORM", "xcb");
  qunsetenv("QT_LINUX_ACCESSIBILITY_ALWAYS_ON");  // this program's own windows stay off the bus
  QApplication application(argc, argv);
  return RUN_ALL_TESTS();
}
