// The launcher panel on a real X server: the window-manager states it shows with, and
// hiding when another window takes the focus (Xvfb runs no window manager, so focus moves
// the way a window manager would move it: by another window asking for it).
#include <QApplication>
#include <QProcess>
#include <QTest>

#include <gtest/gtest.h>

#include "launcher/views/launcher_panel.hpp"
#include "platform/compositing.hpp"

namespace vesk::testing {
namespace {

QString xprop(WId window) {
  QProcess process;
  process.start("xprop", {"-id", QString::number(window)});
  EXPECT_TRUE(process.waitForFinished(10000)) << "xprop (x11-utils) must be installed";
  return QString::fromUtf8(process.readAllStandardOutput());
}

TEST(LauncherPanelOnX11, ShowsAboveAllOnEveryDesktopOutOfTheTaskbarWithoutDecorations) {
  LauncherPanel panel;
  panel.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&panel, 20000));
  const QString properties = xprop(panel.winId());
  for (const char* state :
       {"_NET_WM_STATE_ABOVE", "_NET_WM_STATE_STICKY", "_NET_WM_STATE_SKIP_TASKBAR", "_NET_WM_STATE_SKIP_PAGER"})
    EXPECT_TRUE(properties.contains(state)) << state << "\n" << properties.toStdString();
  EXPECT_TRUE(properties.contains("_NET_WM_DESKTOP(CARDINAL) = 4294967295")) << properties.toStdString();
  // Motif hints: flags, functions, decorations; no decorations at all.
  const auto hints = properties.split('\n').filter("_MOTIF_WM_HINTS");
  ASSERT_EQ(hints.size(), 1) << properties.toStdString();
  const auto values = hints.front().section('=', 1).split(',');
  ASSERT_GE(values.size(), 3);
  EXPECT_EQ(values[2].trimmed(), "0x0") << hints.front().toStdString();

  panel.hide();
  panel.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&panel, 20000));
  EXPECT_TRUE(xprop(panel.winId()).contains("_NET_WM_STATE_STICKY")) << "states are written again on every show";
}

TEST(LauncherPanelOnX11, HidesWhenAnotherWindowTakesTheFocus) {
  LauncherPanel panel;
  panel.onResignKey = [&panel] { panel.hide(); };
  panel.show();
  panel.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&panel, 20000));
  QTRY_VERIFY_WITH_TIMEOUT(panel.isActiveWindow(), 20000);

  QWidget other;
  other.resize(200, 200);
  other.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&other, 20000));
  other.activateWindow();
  QTRY_VERIFY_WITH_TIMEOUT(!panel.isVisible(), 20000);
}

TEST(LauncherPanelOnX11, XvfbHasNoCompositingManager) { EXPECT_FALSE(hasCompositingManager()); }

}  // namespace
}  // namespace vesk::testing
