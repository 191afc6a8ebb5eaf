// The whole application on a desktop the test makes: a private session bus (the program
// restarts itself under dbus-run-session), a private Xvfb managed by openbox in its stock
// configuration, and no tray until a test starts one. The launcher runs as its own process;
// the test plays the notification server and the settings portal.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <vector>

#include <QGuiApplication>

#include <gtest/gtest.h>

#include "support/openbox.hpp"
#include "support/xvfb.hpp"

int main(int argc, char** argv) {
  if (!std::getenv("VESK_PRIVATE_SESSION_BUS")) {
    ::setenv("VESK_PRIVATE_SESSION_BUS", "1", 1);
    char self[4096];
    ssize_t length = ::readlink("/proc/self/exe", self, sizeof self - 1);
    self[length > 0 ? length : 0] = '\0';
    std::vector<char*> arguments{const_cast<char*>("dbus-run-session"), const_cast<char*>("--"),
                                 length > 0 ? self : argv[0]};
    for (int i = 1; i < argc; ++i) arguments.push_back(argv[i]);
    arguments.push_back(nullptr);
    ::execvp("dbus-run-session", arguments.data());
    std::fprintf(stderr, "Could not start dbus-run-session (scripts/bootstrap installs dbus).\n");
    return 1;
  }
  ::testing::InitGoogleTest(&argc, argv);
  if (::testing::GTEST_FLAG(list_tests)) return RUN_ALL_TESTS();  // listing needs no desktop
  vesk::testing::Xvfb server;
  vesk::testing::Openbox openbox;
  // The test's own side (bus services, pictures) needs no window.
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication application(argc, argv);
  return RUN_ALL_TESTS();
}
