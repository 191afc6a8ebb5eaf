// The application's tests that need a real X server: each run of this program starts a
// private Xvfb, and Qt connects to it through xcb.
#include <QApplication>

#include <gtest/gtest.h>

#include "support/xvfb.hpp"

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  vesk::testing::Xvfb server;
  qputenv("QT_QPA_PLATFORM", "xcb");
  QApplication application(argc, argv);
  return RUN_ALL_TESTS();
}
