// Global hot keys against a real X server, pressed with xdotool.
#include <gtest/gtest.h>

#include "platform/qt/qt_scheduler.hpp"
#include "platform/x11/x11_hot_key_grabber.hpp"
#include "services/hot_key_center.hpp"
#include "x_test_client.hpp"

namespace vesk {
namespace {

const HotKeyPurpose kPurpose{"test", "A test's shortcut"};

using namespace std::chrono_literals;
using testing::run;
using testing::spinFor;
using testing::spinUntil;

const KeyCombo optionSpace{KeyCode::space, KeyCombo::Modifiers::option};
const KeyCombo commandOptionK{40, KeyCombo::Modifiers::command | KeyCombo::Modifiers::option};
const KeyCombo commandOptionM{46, KeyCombo::Modifiers::command | KeyCombo::Modifiers::option};

class HotKeysX11 : public ::testing::Test {
 protected:
  void press(const std::string& keys) { ASSERT_EQ(run("xdotool", {"key", keys}), 0); }
  // Presses Ctrl+Alt+M, a shortcut of its own, and waits for its action: the server hands our
  // grabs' keys over in the order pressed, so every key pressed before has been handled by then.
  bool handledSoFar() {
    if (!marker) marker = center.registerHotKey(commandOptionM, kPurpose, [this](const HotKeyPress&) { ++markers; });
    const int before = markers;
    press("ctrl+alt+m");
    return spinUntil([&] { return markers > before; });
  }

  QtScheduler scheduler;
  X11HotKeyGrabber grabber;
  HotKeyCenter center{grabber, scheduler};
  int fired = 0;
  HotKeyCenter::Action count = [this](const HotKeyPress&) { ++fired; };
  std::optional<std::uint32_t> marker;
  int markers = 0;
};

TEST_F(HotKeysX11, AltSpaceRunsTheActionOnceAlsoWithNumLockOn) {
  ASSERT_EQ(center.registerHotKey(optionSpace, kPurpose, count), 1u);
  press("alt+space");
  EXPECT_TRUE(spinUntil([&] { return fired == 1; }));
  ASSERT_TRUE(handledSoFar());
  EXPECT_EQ(fired, 1);

  press("Num_Lock");
  press("alt+space");
  press("Num_Lock");
  EXPECT_TRUE(spinUntil([&] { return fired == 2; }));
  press("space");  // without Alt it is only a space
  ASSERT_TRUE(handledSoFar());
  EXPECT_EQ(fired, 2);
}

TEST_F(HotKeysX11, AHeldKeyThatRepeatsRunsTheActionOnce) {
  ASSERT_TRUE(center.registerHotKey(optionSpace, kPurpose, count));
  ASSERT_EQ(run("xdotool", {"keydown", "alt+space", "sleep", "1.2", "keyup", "space", "keyup", "alt"}), 0);
  EXPECT_TRUE(spinUntil([&] { return fired >= 1; }));  // the loop reads the keys only now
  ASSERT_TRUE(handledSoFar());
  EXPECT_EQ(fired, 1);
}

TEST_F(HotKeysX11, ACombinationAnotherClientHoldsIsRefusedAndUsesUpItsId) {
  testing::XTestClient other;
  ASSERT_TRUE(other.grabKey(45, ControlMask | Mod1Mask));  // Ctrl+Alt+K, X keycode of K
  EXPECT_EQ(center.registerHotKey(commandOptionK, kPurpose, count), std::nullopt);
  EXPECT_EQ(center.registerHotKey(KeyCombo{40, {}}, kPurpose, count), std::nullopt);  // K alone: no id spent
  EXPECT_EQ(center.registerHotKey(optionSpace, kPurpose, count), 2u);

  // Our own grab is exclusive too.
  testing::XTestClient third;
  EXPECT_FALSE(third.grabKey(65, Mod1Mask));
}

TEST_F(HotKeysX11, SuspendedShortcutsAreSilentAndComeBackOnResume) {
  auto id = center.registerHotKey(optionSpace, kPurpose, count);
  center.setSuspended(true);
  auto later = center.registerHotKey(commandOptionK, kPurpose, count);
  press("alt+space");
  press("ctrl+alt+k");
  spinFor(300ms);
  EXPECT_EQ(fired, 0);
  {
    testing::XTestClient other;  // while suspended the combination is free for others
    EXPECT_TRUE(other.grabKey(65, Mod1Mask));
  }

  center.setSuspended(false);
  press("alt+space");
  press("ctrl+alt+k");
  EXPECT_TRUE(spinUntil([&] { return fired == 2; }));
  center.unregister(std::vector<std::uint32_t>{*id, *later});
  press("alt+space");
  ASSERT_TRUE(handledSoFar());
  EXPECT_EQ(fired, 2);
}

}  // namespace
}  // namespace vesk
