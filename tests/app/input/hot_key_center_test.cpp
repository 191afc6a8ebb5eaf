// The registry of global shortcuts over an in-memory grabber and a hand-moved clock.
#include <gtest/gtest.h>

#include "platform/testing/fake_hot_key_grabber.hpp"
#include "platform/testing/fake_scheduler.hpp"
#include "services/hot_key_center.hpp"

namespace vesk {
namespace {

using namespace std::chrono_literals;

const KeyCombo optionSpace{49, KeyCombo::Modifiers::option};
const KeyCombo commandK{40, KeyCombo::Modifiers::command};

class HotKeyCenterTest : public ::testing::Test {
 protected:
  testing::FakeHotKeyGrabber grabber;
  testing::FakeScheduler scheduler;
  HotKeyCenter center{grabber, scheduler};
  int fired = 0;
  HotKeyCenter::Action count = [this] { ++fired; };
};

TEST_F(HotKeyCenterTest, WhichCombinationsRegisterAndWhichIdsTheyUse) {
  // A bare letter is refused before any id is spent; a function key or Shift alone is enough.
  EXPECT_EQ(center.registerHotKey(KeyCombo{40, {}}, count), std::nullopt);
  EXPECT_EQ(center.registerHotKey(KeyCombo{96, {}}, count), 1u);  // F5
  grabber.heldElsewhere.push_back(commandK);
  EXPECT_EQ(center.registerHotKey(commandK, count), std::nullopt);  // held elsewhere: id 2 is spent
  EXPECT_EQ(center.registerHotKey(KeyCombo{40, KeyCombo::Modifiers::shift}, count), 3u);
  EXPECT_EQ(center.registerHotKey(optionSpace, count), 4u);
  EXPECT_EQ(grabber.grabs().size(), 3u);
}

TEST_F(HotKeyCenterTest, APressRunsTheActionOnALaterTurnOfTheMainThread) {
  auto id = center.registerHotKey(optionSpace, count);
  ASSERT_TRUE(id);
  grabber.press(optionSpace);
  EXPECT_EQ(fired, 0);
  scheduler.advance(0ms);
  EXPECT_EQ(fired, 1);
}

TEST_F(HotKeyCenterTest, UnregisteringTwiceOrAnUnknownIdChangesNothing) {
  auto kept = center.registerHotKey(commandK, count);
  auto gone = center.registerHotKey(optionSpace, count);
  center.unregister(std::vector<std::uint32_t>{*gone, *gone, 99});
  EXPECT_EQ(grabber.grabs().size(), 1u);
  EXPECT_TRUE(grabber.grabs().contains(*kept));
  grabber.press(optionSpace);
  grabber.press(commandK);
  scheduler.advance(0ms);
  EXPECT_EQ(fired, 1);
}

TEST_F(HotKeyCenterTest, SuspensionSilencesEveryShortcutAndResumeBringsThemBackUnderTheirIds) {
  auto id = center.registerHotKey(optionSpace, count);
  center.setSuspended(true);
  center.setSuspended(true);
  EXPECT_TRUE(grabber.grabs().empty());
  auto later = center.registerHotKey(commandK, count);  // registered while suspended
  EXPECT_EQ(later, 2u);
  EXPECT_TRUE(grabber.grabs().empty());

  center.setSuspended(false);
  EXPECT_EQ(grabber.grabs().at(*id), optionSpace);
  EXPECT_EQ(grabber.grabs().at(*later), commandK);
  grabber.press(optionSpace);
  grabber.press(commandK);
  scheduler.advance(0ms);
  EXPECT_EQ(fired, 2);
}

TEST_F(HotKeyCenterTest, TheKeyboardIsTakenOnlyWhileSuspendedAndGivenBackOnResume) {
  EXPECT_FALSE(center.takeKeyboard(7)) << "not suspended: nothing records";
  EXPECT_EQ(grabber.keyboardFor(), std::nullopt);
  center.setSuspended(true);
  EXPECT_TRUE(center.takeKeyboard(7));
  EXPECT_EQ(grabber.keyboardFor(), 7u);
  center.setSuspended(false);
  EXPECT_EQ(grabber.keyboardFor(), std::nullopt);

  // Another program holding the keyboard refuses it; the suspension goes on all the same.
  grabber.keyboardHeldElsewhere = true;
  center.setSuspended(true);
  EXPECT_FALSE(center.takeKeyboard(7));
  EXPECT_TRUE(center.isSuspended());
  center.setSuspended(false);
}

TEST_F(HotKeyCenterTest, ACentreDestroyedWhileTheKeyboardIsTakenGivesItBack) {
  testing::FakeHotKeyGrabber own;
  {
    HotKeyCenter shortLived{own, scheduler};
    shortLived.setSuspended(true);
    ASSERT_TRUE(shortLived.takeKeyboard(3));
  }
  EXPECT_EQ(own.keyboardFor(), std::nullopt);
}

TEST_F(HotKeyCenterTest, APressQueuedJustBeforeSuspensionDoesNotRun) {
  center.registerHotKey(optionSpace, count);
  grabber.press(optionSpace);
  center.setSuspended(true);
  scheduler.advance(0ms);
  EXPECT_EQ(fired, 0);
}

TEST_F(HotKeyCenterTest, AShortcutRefusedOnResumeStaysRegisteredButSilent) {
  auto id = center.registerHotKey(optionSpace, count);
  center.setSuspended(true);
  grabber.heldElsewhere.push_back(optionSpace);
  center.setSuspended(false);
  EXPECT_FALSE(grabber.grabs().contains(*id));
  grabber.heldElsewhere.clear();
  center.unregister(*id);  // still known: unregistering it is harmless and frees nothing twice
  EXPECT_EQ(center.registerHotKey(optionSpace, count), 2u);
}

TEST_F(HotKeyCenterTest, AnActionMayUnregisterItselfAndAPressAfterTheCentreIsGoneIsDropped) {
  std::optional<std::uint32_t> id;
  id = center.registerHotKey(optionSpace, [&] {
    ++fired;
    center.unregister(*id);
  });
  grabber.press(optionSpace);
  scheduler.advance(0ms);
  grabber.press(optionSpace);
  scheduler.advance(0ms);
  EXPECT_EQ(fired, 1);

  auto other = std::make_unique<HotKeyCenter>(grabber, scheduler);
  other->registerHotKey(commandK, count);
  grabber.press(commandK);
  other.reset();
  scheduler.advance(0ms);
  EXPECT_EQ(fired, 1);
}

}  // namespace
}  // namespace vesk
