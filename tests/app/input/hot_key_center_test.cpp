// The registry of global shortcuts over an in-memory grabber and a hand-moved clock.
#include <gtest/gtest.h>

#include "platform/testing/fake_hot_key_grabber.hpp"
#include "platform/testing/fake_scheduler.hpp"
#include "services/hot_key_center.hpp"

namespace vesk {
namespace {

const HotKeyPurpose kPurpose{"test", "A test's shortcut"};

using namespace std::chrono_literals;

const KeyCombo optionSpace{49, KeyCombo::Modifiers::option};
const KeyCombo commandK{40, KeyCombo::Modifiers::command};

class HotKeyCenterTest : public ::testing::Test {
 protected:
  // The centre is built from the grabber and the scheduler, so it is declared after them: it is
  // built last and destroyed first.
  testing::FakeHotKeyGrabber grabber;
  testing::FakeScheduler scheduler;
  HotKeyCenter center{grabber, scheduler};
  int fired = 0;
  HotKeyCenter::Action count = [this](const HotKeyPress&) { ++fired; };
};

TEST_F(HotKeyCenterTest, WhichCombinationsRegisterAndWhichIdsTheyUse) {
  // A bare letter is refused before any id is spent; a function key or Shift alone is enough.
  EXPECT_EQ(center.registerHotKey(KeyCombo{40, {}}, kPurpose, count), std::nullopt);
  EXPECT_EQ(center.registerHotKey(KeyCombo{96, {}}, kPurpose, count), 1u);  // F5
  grabber.heldElsewhere.push_back(commandK);
  EXPECT_EQ(center.registerHotKey(commandK, kPurpose, count), std::nullopt);  // held elsewhere: id 2 is spent
  EXPECT_EQ(center.registerHotKey(KeyCombo{40, KeyCombo::Modifiers::shift}, kPurpose, count), 3u);
  EXPECT_EQ(center.registerHotKey(optionSpace, kPurpose, count), 4u);
  // Ids 1, 3 and 4 have a grab. Id 2 was spent on the combination held elsewhere and has none.
  EXPECT_EQ(grabber.grabs().size(), 3u);
}

TEST_F(HotKeyCenterTest, APressRunsTheActionOnALaterTurnOfTheMainThread) {
  auto id = center.registerHotKey(optionSpace, kPurpose, count);
  ASSERT_TRUE(id);
  // The press only queues the action. Advancing by 0ms runs what is already due without moving the
  // clock.
  grabber.press(optionSpace);
  EXPECT_EQ(fired, 0);
  scheduler.advance(0ms);
  EXPECT_EQ(fired, 1);
}

TEST_F(HotKeyCenterTest, ThePressAndTheDesktopsAnswerReachTheirOwnRegistrationOnALaterTurn) {
  std::vector<HotKeyPress> presses;
  std::vector<DesktopBinding> answers;
  auto id = center.registerHotKey(
      optionSpace, kPurpose, [&](const HotKeyPress& press) { presses.push_back(press); },
      [&](const DesktopBinding& binding) { answers.push_back(binding); });
  // This registration passes no callback for the desktop's answer, so the refusal settled for it
  // below has nowhere to go and must not end up in the first one's answers.
  auto other = center.registerHotKey(commandK, HotKeyPurpose{"other", "Another"}, count);
  ASSERT_TRUE(id && other);
  EXPECT_EQ(grabber.purposes().at(*id), kPurpose);
  const DesktopBinding bound{DesktopBinding::Outcome::bound, "Alt+Space", {}};
  grabber.settle(*id, bound);
  grabber.settle(*other, DesktopBinding{DesktopBinding::Outcome::refused, {}, "no"});
  grabber.press(optionSpace, HotKeyPress{"token"});
  // Both the answer and the press wait for the scheduler; neither calls back from inside the
  // grabber.
  EXPECT_TRUE(answers.empty() && presses.empty());
  scheduler.advance(0ms);
  EXPECT_EQ(answers, std::vector<DesktopBinding>{bound});
  EXPECT_EQ(presses, std::vector<HotKeyPress>{HotKeyPress{"token"}});

  center.unregister(*id);
  grabber.settle(*id, bound);
  scheduler.advance(0ms);
  EXPECT_EQ(answers.size(), 1u) << "an answer for a shortcut given up reaches nothing";
}

TEST_F(HotKeyCenterTest, UnregisteringTwiceOrAnUnknownIdChangesNothing) {
  auto kept = center.registerHotKey(commandK, kPurpose, count);
  auto gone = center.registerHotKey(optionSpace, kPurpose, count);
  // The list names one id twice and one that was never given out. The registration it does not
  // name keeps its grab and still fires below.
  center.unregister(std::vector<std::uint32_t>{*gone, *gone, 99});
  EXPECT_EQ(grabber.grabs().size(), 1u);
  EXPECT_TRUE(grabber.grabs().contains(*kept));
  grabber.press(optionSpace);
  grabber.press(commandK);
  scheduler.advance(0ms);
  EXPECT_EQ(fired, 1);
}

TEST_F(HotKeyCenterTest, SuspensionSilencesEveryShortcutAndResumeBringsThemBackUnderTheirIds) {
  auto id = center.registerHotKey(optionSpace, kPurpose, count);
  center.setSuspended(true);
  // Suspension is a state and not a count: the single resume below undoes both calls.
  center.setSuspended(true);
  EXPECT_TRUE(grabber.grabs().empty());
  // The id is given out at once, the grab is made on resume. A caller can therefore keep the id
  // whether or not shortcuts are suspended.
  auto later = center.registerHotKey(commandK, kPurpose, count);  // registered while suspended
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
  // Resuming is enough to give the keyboard back; no separate call is made for it.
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
  // A grabber apart from the fixture's and declared outside the block, so it outlives the centre
  // and can be asked afterwards who has the keyboard.
  testing::FakeHotKeyGrabber own;
  {
    HotKeyCenter shortLived{own, scheduler};
    shortLived.setSuspended(true);
    ASSERT_TRUE(shortLived.takeKeyboard(3));
  }
  EXPECT_EQ(own.keyboardFor(), std::nullopt);
}

TEST_F(HotKeyCenterTest, APressQueuedJustBeforeSuspensionDoesNotRun) {
  center.registerHotKey(optionSpace, kPurpose, count);
  grabber.press(optionSpace);
  // The press is already queued when the suspension starts, so letting go of the grabs is not
  // enough: the waiting action must be held back too.
  center.setSuspended(true);
  scheduler.advance(0ms);
  EXPECT_EQ(fired, 0);
}

TEST_F(HotKeyCenterTest, AShortcutRefusedOnResumeStaysRegisteredButSilent) {
  auto id = center.registerHotKey(optionSpace, kPurpose, count);
  center.setSuspended(true);
  // Suspending let go of the combination, so another program can take it before the resume asks
  // for it again.
  grabber.heldElsewhere.push_back(optionSpace);
  center.setSuspended(false);
  EXPECT_FALSE(grabber.grabs().contains(*id));
  grabber.heldElsewhere.clear();
  center.unregister(*id);  // still known: unregistering it is harmless and frees nothing twice
  // Id 2, not 3: the grab refused on resume spent no new id.
  EXPECT_EQ(center.registerHotKey(optionSpace, kPurpose, count), 2u);
}

TEST_F(HotKeyCenterTest, AnActionMayUnregisterItselfAndAPressAfterTheCentreIsGoneIsDropped) {
  // Declared before the registration because the action reads it through a reference when it runs,
  // by which time the id has been assigned.
  std::optional<std::uint32_t> id;
  id = center.registerHotKey(optionSpace, kPurpose, [&](const HotKeyPress&) {
    ++fired;
    // The action removes its own registration while it is running, so it must stay alive until it
    // returns even though its entry is gone.
    center.unregister(*id);
  });
  grabber.press(optionSpace);
  scheduler.advance(0ms);
  grabber.press(optionSpace);
  scheduler.advance(0ms);
  EXPECT_EQ(fired, 1);

  auto other = std::make_unique<HotKeyCenter>(grabber, scheduler);
  other->registerHotKey(commandK, kPurpose, count);
  grabber.press(commandK);
  // The press is queued and its centre destroyed before the turn comes. The waiting call must find
  // that out and not reach into the dead centre, so the count stays at 1.
  other.reset();
  scheduler.advance(0ms);
  EXPECT_EQ(fired, 1);
}

}  // namespace
}  // namespace vesk
