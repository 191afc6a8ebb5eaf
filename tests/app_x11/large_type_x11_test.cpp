// The Large Type window on a real X server: it is no taskbar entry of its own.
#include <gtest/gtest.h>

#include <QProcess>

#include "launcher/large_type_window.hpp"
#include "x_test_client.hpp"

namespace vesk {
namespace {

TEST(LargeTypeX11, TheWindowStaysOutOfTheTaskbarAndThePager) {
  LargeTypeWindow largeType;
  largeType.show("42");
  ASSERT_NE(largeType.panel(), nullptr);
  ASSERT_TRUE(testing::spinUntil([&] { return largeType.panel()->isVisible(); }));
  QProcess xprop;
  xprop.start("xprop", {"-id", QString::number(largeType.panel()->winId()), "_NET_WM_STATE"});
  ASSERT_TRUE(xprop.waitForFinished());
  const QString states = QString::fromUtf8(xprop.readAllStandardOutput());
  EXPECT_TRUE(states.contains("_NET_WM_STATE_SKIP_TASKBAR")) << states.toStdString();
  EXPECT_TRUE(states.contains("_NET_WM_STATE_SKIP_PAGER")) << states.toStdString();
}

}  // namespace
}  // namespace vesk
