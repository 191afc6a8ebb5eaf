// Dragging the launcher panel by its background on a real X server, bare and under openbox:
// the panel follows the drag, keeps the focus, saves its top-left corner and reopens there;
// a press without a move changes nothing. Under openbox a click on another window still
// hides the panel.
#include <QTest>

#include "app/launcher/controller_fixture.hpp"
#include "launcher/chrome/footer_view.hpp"
#include "window_manager.hpp"
#include "x_test_client.hpp"

namespace vesk::testing {
namespace {

using namespace std::chrono_literals;

// Counts the mouse releases that reach the application's windows: the sign that a click of
// xdotool's has been handled.
class ReleaseCounter final : public QObject {
 public:
  ReleaseCounter() { qApp->installEventFilter(this); }
  ~ReleaseCounter() override { qApp->removeEventFilter(this); }
  int releases = 0;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::MouseButtonRelease && watched->isWindowType()) ++releases;
    return false;
  }
};

class PanelOnADesktop : public LauncherControllerTest {
 protected:
  LauncherPanel& panel() { return view().panel(); }
  // Shows the panel; true once it has the focus.
  bool showPanel() {
    controller().show();
    return QTest::qWaitForWindowExposed(&panel()) && spinUntil([&] { return panel().isActiveWindow(); }, 5000ms);
  }
  // Where the panel's window is on the screen, as the X server has it.
  QPoint onScreen() {
    Window child;
    int x = 0, y = 0;
    XTranslateCoordinates(client.display(), panel().winId(), client.root(), 0, 0, &x, &y, &child);
    return {x, y};
  }
  static std::vector<std::string> to(QPoint point) {
    return {"mousemove", "--sync", std::to_string(point.x()), std::to_string(point.y())};
  }
  static void xdotool(std::vector<std::vector<std::string>> steps) {
    std::vector<std::string> arguments;
    for (auto& step : steps) arguments.insert(arguments.end(), step.begin(), step.end());
    ASSERT_EQ(run("xdotool", arguments), 0);
  }
  QVariant saved() { return positions.value(LauncherView::kPositionKey); }

  XTestClient client;
};

class PanelDragX11 : public PanelOnADesktop, public ::testing::WithParamInterface<WindowManager> {
 protected:
  RunningWindowManager manager{GetParam()};
};

TEST_P(PanelDragX11, ADragOnTheBackgroundMovesThePanelWhichReopensThere) {
  ASSERT_TRUE(showPanel());
  const QPoint start = panel().pos();
  ASSERT_EQ(onScreen(), start);
  auto* footer = panel().findChild<LauncherFooterView*>();
  ASSERT_TRUE(footer);
  const QPoint from = footer->mapToGlobal(footer->rect().center());

  ReleaseCounter counter;
  xdotool({to(from), {"click", "1"}});
  ASSERT_TRUE(spinUntil([&] { return counter.releases == 1; })) << "the click's release reached the panel";
  EXPECT_EQ(onScreen(), start) << "a press without a move changes nothing";
  // Openbox may report the panel's first placement late, which saves where it already is.
  EXPECT_TRUE(!saved().isValid() || saved().toList() == (QVariantList{start.x(), start.y()}))
      << saved().toList().value(0).toInt() << "," << saved().toList().value(1).toInt();
  EXPECT_TRUE(panel().isVisible());

  const QPoint by(-150, 60);
  xdotool({{"mousedown", "1"}, to(from + by / 2), to(from + by), {"mouseup", "1"}});  // the pointer is still at `from`
  ASSERT_TRUE(spinUntil([&] { return counter.releases == 2; }));
  ASSERT_TRUE(spinUntil([&] { return onScreen() == start + by; }, 5000ms))
      << onScreen().x() << "," << onScreen().y() << " instead of " << (start + by).x() << "," << (start + by).y();
  EXPECT_EQ(saved().toList(), (QVariantList{start.x() + by.x(), start.y() + by.y()}));
  EXPECT_TRUE(panel().isVisible()) << "the drag kept the panel";
  EXPECT_TRUE(panel().isActiveWindow());

  controller().hide();
  controller().show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&panel()));
  EXPECT_TRUE(spinUntil([&] { return onScreen() == start + by; }, 5000ms)) << "it reopens where it was dropped";
}

INSTANTIATE_TEST_SUITE_P(, PanelDragX11, kWindowManagers, windowManagerName);

class PanelUnderOpenbox : public PanelOnADesktop {
 protected:
  RunningWindowManager manager{WindowManager::openbox};
};

TEST_F(PanelUnderOpenbox, AClickOnAnotherWindowHidesThePanel) {
  QWidget other;
  other.setWindowTitle("Another program");
  other.setGeometry(20, 40, 160, 120);
  other.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&other));
  ASSERT_TRUE(showPanel());
  const QPoint inside = other.mapToGlobal(other.rect().center());
  ASSERT_FALSE(panel().frameGeometry().contains(inside));

  xdotool({to(inside), {"click", "1"}});
  EXPECT_TRUE(spinUntil([&] { return !controller().isVisible(); }, 5000ms));
}

}  // namespace
}  // namespace vesk::testing
