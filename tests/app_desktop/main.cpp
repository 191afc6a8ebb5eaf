// The whole application on a desktop the test makes: a private session bus (the program
// restarts itself on a private session bus), a private Xvfb managed by openbox in its stock
// configuration, and no tray until a test starts one. The launcher runs as its own process;
// the test plays the notification server and the settings portal.

#include <QGuiApplication>

#include <gtest/gtest.h>

#include "support/openbox.hpp"
#include "support/private_session_bus.hpp"
#include "support/xvfb.hpp"

int main(int argc, char** argv) {
  vesk::testing::runOnPrivateSessionBus(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  if (::testing::GTEST_FLAG(list_tests)) return RUN_ALL_TESTS();  // listing needs no desktop
  vesk::testing::Xvfb server;
  vesk::testing::Openbox openbox;
  // The test's own side (bus services, pictures) needs no window.
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication application(argc, argv);
  return RUN_ALL_TESTS();
}
