// The application's tests share one QApplication, as the program does.
#include <QApplication>

#include <gtest/gtest.h>

#include "platform/xdg/trash_emptying_child.hpp"

int main(int argc, char** argv) {
  // The Trash's tests empty it in children that are this program started afresh.
  if (const auto status = vesk::xdg::runAsTrashChildIfAsked(argc, argv)) return *status;
  ::testing::InitGoogleTest(&argc, argv);
  // Widgets draw offscreen unless a test program is pointed at a display of its own.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication application(argc, argv);
  return RUN_ALL_TESTS();
}
