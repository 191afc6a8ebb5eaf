// The launcher on a real X server, bare and under openbox: xdotool types into the shown
// panel and rows appear, Ctrl+K opens the action list, and Escape walks its stages until the
// panel hides. Also a screenshot of the panel as it shows results, for review.
#include <filesystem>

#include <QApplication>
#include <QScreen>
#include <QTest>

#include "app/launcher/controller_fixture.hpp"
#include "app_x11/window_manager.hpp"
#include "app_x11/x_test_client.hpp"

namespace vesk::testing {
namespace {

using namespace std::chrono_literals;

class LauncherControllerX11Test : public LauncherControllerTest, public ::testing::WithParamInterface<WindowManager> {
 protected:
  RunningWindowManager manager{GetParam()};
  void press(const std::string& keys) { ASSERT_EQ(run("xdotool", {"key", "--delay", "20", keys}), 0); }
  void typeKeys(const std::string& text) { ASSERT_EQ(run("xdotool", {"type", "--delay", "30", text}), 0); }
};

TEST_P(LauncherControllerX11Test, TypingShowsRowsCtrlKOpensActionsAndEscapeWalksBack) {
  addApplications({"Calendar", "Calculator", "Camera", "Terminal"});
  controller().show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&view().panel()));
  ASSERT_TRUE(spinUntil([&] { return view().panel().isActiveWindow(); }));

  typeKeys("calc");
  ASSERT_TRUE(spinUntil([&] { return fieldText() == "calc"; })) << fieldText();
  ASSERT_TRUE(spinUntil([&] { return selectedTitle() == "Calculator"; })) << selectedTitle();

  const std::filesystem::path shots = std::filesystem::path(VESK_BUILD_DIR) / "screenshots";
  const std::string under = GetParam() == WindowManager::openbox ? "-openbox" : "";
  std::filesystem::create_directories(shots);
  spinFor(200ms);
  view().panel().grab().save(
      QString::fromStdString((shots / ("launcher-controller-results" + under + ".png")).string()));

  press("ctrl+k");
  ASSERT_TRUE(spinUntil([&] { return session().actionTarget().has_value(); }));
  EXPECT_EQ(fieldText(), "");
  EXPECT_EQ(view().chrome().actions()->front().title, "Open");
  spinFor(200ms);
  view().panel().grab().save(
      QString::fromStdString((shots / ("launcher-controller-actions" + under + ".png")).string()));

  press("Escape");
  ASSERT_TRUE(spinUntil([&] { return !session().actionTarget(); }));
  EXPECT_EQ(fieldText(), "calc");
  press("Escape");
  ASSERT_TRUE(spinUntil([&] { return fieldText().empty(); }));
  EXPECT_TRUE(controller().isVisible());
  press("Escape");
  ASSERT_TRUE(spinUntil([&] { return !controller().isVisible(); }));
}

// A desktop key pressed twice in a row hides the panel and shows it again at once: it is in
// front again, so that the next press hides it.
TEST_P(LauncherControllerX11Test, ShownAgainRightAfterHidingItIsInFront) {
  controller().show();
  ASSERT_TRUE(spinUntil([&] { return view().panel().isActiveWindow(); }));
  controller().hide();
  controller().show();
  EXPECT_TRUE(spinUntil([&] { return view().panel().isActiveWindow(); }));
}

INSTANTIATE_TEST_SUITE_P(, LauncherControllerX11Test, kWindowManagers, windowManagerName);

}  // namespace
}  // namespace vesk::testing
