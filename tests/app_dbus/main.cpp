// The application's tests against D-Bus services and the desktop's application database.
// The program restarts itself under dbus-run-session, so that the fake services the tests
// register live on a private session bus, and makes its own XDG folders before GIO reads
// them.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <vector>

#include <QApplication>

#include <gtest/gtest.h>

#include "app_dbus/desktop_session.hpp"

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
  vesk::testing::DesktopSession::create();
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication application(argc, argv);
  int status = RUN_ALL_TESTS();
  std::error_code ignored;
  std::filesystem::remove_all(vesk::testing::DesktopSession::get().root, ignored);
  return status;
}
