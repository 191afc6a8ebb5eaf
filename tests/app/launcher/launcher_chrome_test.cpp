// The chrome's state: every write is announced, and a toast clears 2.2 s after the latest
// call, never earlier through an older call's timer.
#include <QSignalSpy>

#include <gtest/gtest.h>

#include "app/launcher/launcher_fixture.hpp"
#include "launcher/chrome/launcher_chrome.hpp"
#include "platform/testing/fake_scheduler.hpp"

namespace vesk::testing {
namespace {

using namespace std::chrono_literals;

// Steps a LauncherChrome through its states on a fake clock, so toast times are checked to the
// millisecond without waiting. Setters change the state and emit changed, and showToast also
// schedules the clearing of its text on the clock. The clock is handed to the chrome's
// constructor, so it has to be declared before the chrome and outlive it.
class ChromeTest : public ::testing::Test {
 protected:
  FakeScheduler clock;
  LauncherChrome chrome{styleOf(BuiltInThemes::graphite()), clock};
};

TEST_F(ChromeTest, AToastStays2point2SecondsAfterTheLatestCall) {
  chrome.setFooterText("3 results");
  chrome.showToast("Pinned to top");
  clock.advance(1000ms);
  chrome.showToast("Unpinned");
  EXPECT_EQ(chrome.toast(), "Unpinned");
  // The time is now 1000 + 1500 = 2500 ms. The first toast was due at 2200, the second is due at
  // 1000 + 2200 = 3200.
  clock.advance(1500ms);  // past the first toast's 2.2 s
  EXPECT_EQ(chrome.toast(), "Unpinned") << "the first timer must not clear the second toast";
  // Reaches 3199 ms, one short of the second toast's end.
  clock.advance(699ms);
  EXPECT_EQ(chrome.toast(), "Unpinned");
  clock.advance(1ms);
  EXPECT_FALSE(chrome.toast());
  EXPECT_EQ(chrome.footerText(), "3 results");
  EXPECT_EQ(clock.pending(), 0u);
}

TEST_F(ChromeTest, TheSameTextAgainRestartsTheTimer) {
  chrome.showToast("Moved to Trash");
  clock.advance(2000ms);
  chrome.showToast("Moved to Trash");
  // At 4000 ms the first timer's 2200 has passed, but the repeated call moved the end to 4200.
  clock.advance(2000ms);
  EXPECT_EQ(chrome.toast(), "Moved to Trash");
  clock.advance(200ms);
  EXPECT_FALSE(chrome.toast());
}

TEST_F(ChromeTest, EveryWriteIsAnnouncedAndTheHeroChangesOnlyWithADetail) {
  QSignalSpy changed(&chrome, &LauncherChrome::changed);
  // With no detail there is no hero to replace, so nothing is written and nothing announced.
  chrome.setDetailHero(hero::Symbol{"globe"});
  EXPECT_EQ(changed.count(), 0);
  EXPECT_FALSE(chrome.detail());

  chrome.setDetail(DetailContent{"file:/a", hero::Symbol{"doc"}, "a", "", {}});
  chrome.setDetailHero(hero::Symbol{"globe"});
  EXPECT_EQ(std::get<hero::Symbol>(chrome.detail()->hero).name, "globe");
  EXPECT_EQ(chrome.detail()->id, "file:/a");
  chrome.setActions(std::vector<LauncherAction>{});
  chrome.setSelectedAction(3);
  chrome.setHints({{"Open", "Enter"}});
  chrome.showToast("Saved to snippets");
  // One for setDetail, one for the setDetailHero after it, and one for each of the four calls that
  // follow.
  EXPECT_EQ(changed.count(), 6);
  EXPECT_TRUE(chrome.actions()) << "an empty list is an open list";
}

TEST(Chrome, AToastTimerOutlivingTheChromeDoesNothing) {
  // Declared outside the inner block so that the pending timer survives the chrome.
  FakeScheduler clock;
  {
    LauncherChrome chrome(styleOf(BuiltInThemes::graphite()), clock);
    chrome.showToast("Deleted from history");
  }
  // Passes the 2200 ms mark after the chrome is gone. A callback that still used the chrome would
  // touch freed memory here.
  clock.advance(3000ms);
  EXPECT_EQ(clock.pending(), 0u);
}

}  // namespace
}  // namespace vesk::testing
