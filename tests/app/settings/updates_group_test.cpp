// The Updates group: its footnote, and the switches, version row and "Check Now" over an
// update controller of a build without updates and of one with an updater.
#include <QApplication>
#include <QTest>

#include <gtest/gtest.h>
#include <unicode/gregocal.h>
#include <unicode/timezone.h>

#include "app/settings/settings_fixture.hpp"
#include "platform/testing/fake_updater.hpp"
#include "services/update_controller.hpp"
#include "settings/panes/general/updates_group.hpp"
#include "settings/panes/general/updates_texts.hpp"
#include "settings/window/app_version.hpp"
#include "ui/buttons.hpp"
#include "ui/settings_form.hpp"
#include "ui/token_label.hpp"

namespace vesk::testing {
namespace {

// The footnote expected of a build without an update feed, shared by the test of the texts and the
// one of the widget.
constexpr const char* kPackage =
    "Vesk Launcher is updated with the package you installed it from, through your system's software updates.";

TEST(UpdatesGroupTexts, TheFootnoteSaysWhatTheBuildAndTheLastCheckAllow) {
  UErrorCode status = U_ZERO_ERROR;
  // The calendar takes ownership of the zone it is given, while getGMT() returns ICU's shared one,
  // hence the clone. A fixed zone keeps "Yesterday" from depending on where the test runs.
  icu::GregorianCalendar calendar(icu::TimeZone::getGMT()->clone(), status);
  ASSERT_TRUE(U_SUCCESS(status));
  // A fixed afternoon, so the offsets below have known answers: 300 seconds earlier is 5 minutes,
  // and 86,400 seconds earlier is 15:00 on 11 March, the day before.
  const Date now = parseISO8601("2025-03-12T15:00:00Z").value();
  const std::string signedSentence = ". Updates are signed and verified before they install.";
  struct Case {
    bool configured;
    std::optional<Date> lastCheck;
    std::string footnote;
  };
  // The first two cases differ in the last check alone and expect the same text: without a feed
  // the time of a check is not mentioned.
  const Case cases[] = {
      {false, std::nullopt, kPackage},
      {false, now.adding(-30), kPackage},
      {true, std::nullopt, "Vesk checks once a day. Updates are signed and verified before they install."},
      {true, now.adding(-30), "Last checked Just now" + signedSentence},
      {true, now.adding(-300), "Last checked 5 min ago" + signedSentence},
      {true, now.adding(-86'400), "Last checked Yesterday" + signedSentence},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(updatesFootnote(c.configured, Installation{}, c.lastCheck, now, calendar), c.footnote) << c.footnote;
  }
  EXPECT_EQ(availableUpdateDetail(std::string("2.1")), "2.1 is available");
  EXPECT_EQ(availableUpdateDetail(std::nullopt), std::nullopt);
}

// Puts the group over a real UpdateController with a FakeUpdater behind it. A test acts from both
// ends: it clicks the switches and reads the fake through updater_, or reports through driver_ as
// an updater would and reads the rows.
class UpdatesGroupTest : public SettingsTest {
 protected:
  // A controller of a build with an update feed, its updater started.
  std::unique_ptr<UpdateController> configured(bool checks = true, bool downloads = false) {
    auto controller = std::make_unique<UpdateController>(
        UpdateFeed{"https://vesk.example/feed.xml", "key", ""},
        [this, checks, downloads](const UpdateFeed&, UpdateUserDriver& driver) -> std::unique_ptr<Updater> {
          auto made = std::make_unique<FakeUpdater>();
          made->checks = checks;
          made->downloads = downloads;
          made->lastCheck = lastCheck_;
          // Ownership goes out with the return value, so updater_ is a plain pointer for the tests
          // to look through, and it must not be used once the updater is gone.
          updater_ = made.get();
          driver_ = &driver;
          return made;
        },
        beeper_);
    controller->start();
    return controller;
  }
  std::unique_ptr<UpdatesGroup> show(UpdateController& controller) {
    // The group works on the controller it is given, so the tests declare the controller first and
    // the group is destroyed before it.
    auto group = std::make_unique<UpdatesGroup>(controller, scheduler_);
    group->resize(640, 260);
    group->show();
    QApplication::processEvents();
    return group;
  }
  static QString footnote(const UpdatesGroup& group) { return group.group()->footnote()->text(); }

  // Copied into the fake when it is made; a test that wants a later check to show has to set
  // updater_->lastCheck instead.
  std::optional<Date> lastCheck_;
  FakeUpdater* updater_ = nullptr;
  UpdateUserDriver* driver_ = nullptr;
};

TEST_F(UpdatesGroupTest, ABuildWithoutAFeedShowsItsVersionAndWhereUpdatesComeFromWithoutSwitches) {
  // An empty feed is what makes this a build without updates, and the factory is empty too because
  // there is no updater to make.
  UpdateController controller(UpdateFeed{}, UpdaterFactory{}, beeper_);
  auto group = show(controller);
  EXPECT_EQ(footnote(*group), kPackage);
  EXPECT_FALSE(group->checksRow()->isVisible());
  EXPECT_FALSE(group->downloadsRow()->isVisible());
  EXPECT_FALSE(group->checkNowButton()->isVisible());
  EXPECT_TRUE(group->versionRow()->isVisible());
  EXPECT_EQ(group->versionRow()->label()->text(), QString::fromStdString("Version " + appVersion()));
  EXPECT_FALSE(group->versionRow()->detail()->isVisible());
}

TEST_F(UpdatesGroupTest, AConfiguredBuildShowsItsChecksAndTheirSwitches) {
  auto controller = configured();
  auto group = show(*controller);
  EXPECT_EQ(footnote(*group), "Vesk checks once a day. Updates are signed and verified before they install.");
  EXPECT_TRUE(group->checksRow()->isVisible());
  EXPECT_TRUE(group->checkNowButton()->isVisible());
  EXPECT_TRUE(group->checksRow()->control()->isEnabled());
  EXPECT_TRUE(group->downloadsRow()->control()->isEnabled());
  EXPECT_EQ(group->downloadsRow()->detail()->text(),
            "Installs in the background and takes effect the next time Vesk Launcher starts.");

  // The updater finishes a check 30 seconds before now.
  updater_->lastCheck = scheduler_.now().adding(-30);
  // The new time is a plain field of the fake, so the test follows it with setCanCheck, and the
  // footnote has to be up to date right after that.
  updater_->setCanCheck(true);
  EXPECT_EQ(footnote(*group), "Last checked Just now. Updates are signed and verified before they install.");

  // Busy: "Check Now" waits; free again: it checks through the updater.
  updater_->setCanCheck(false);
  EXPECT_FALSE(group->checkNowButton()->isEnabled());
  // The updater has to be free again before the click, since a disabled button ignores it and
  // checkRequests would stay 0.
  updater_->setCanCheck(true);
  QTest::mouseClick(group->checkNowButton(), Qt::LeftButton);
  EXPECT_EQ(updater_->checkRequests, 1);
  EXPECT_TRUE(beeper_.shown.empty());
}

TEST_F(UpdatesGroupTest, AnOfferedUpdateShowsItsVersionAndAProminentButtonUntilItIsTakenUp) {
  auto controller = configured();
  auto group = show(*controller);
  EXPECT_FALSE(group->checkNowButton()->look().accentFill);
  // Called on the driver the controller handed to the factory, so the news takes the same way to
  // the row and the button as an updater's own.
  driver_->willHandleShowingUpdate(false, "2.1");
  EXPECT_TRUE(group->versionRow()->detail()->isVisible());
  EXPECT_EQ(group->versionRow()->detail()->text(), "2.1 is available");
  EXPECT_TRUE(group->checkNowButton()->look().accentFill);
  // The accent fill marks the button as prominent; its text must not take the colour of a
  // destructive action as well.
  EXPECT_FALSE(group->checkNowButton()->look().text == ButtonLook::Text::danger);
  driver_->didReceiveUserAttention();
  EXPECT_FALSE(group->versionRow()->detail()->isVisible());
  EXPECT_FALSE(group->checkNowButton()->look().accentFill);
}

TEST_F(UpdatesGroupTest, TurningAutomaticChecksOffDisablesTheDownloadSwitchWithoutChangingIt) {
  auto controller = configured(true, true);
  auto group = show(*controller);
  VeskSwitch* downloads = group->downloadsRow()->control();
  ASSERT_TRUE(downloads->isChecked());
  // Checks start out on, so this click turns them off. The download switch then goes dim but keeps
  // its tick, and neither the controller's setting nor the updater's changes.
  QTest::mouseClick(group->checksRow()->control(), Qt::LeftButton);
  EXPECT_FALSE(controller->automaticallyChecks.get());
  EXPECT_FALSE(updater_->checks) << "passed on to the updater at once";
  EXPECT_FALSE(downloads->isEnabled());
  EXPECT_TRUE(downloads->isChecked());
  EXPECT_TRUE(controller->automaticallyDownloads.get());
  EXPECT_TRUE(updater_->downloads);

  QTest::mouseClick(group->checksRow()->control(), Qt::LeftButton);
  EXPECT_TRUE(downloads->isEnabled());
  // This click also shows that the old choice survived: the switch was still on, so one click
  // turns it off. Had it been cleared along with the checks, the click would have turned downloads
  // on.
  QTest::mouseClick(downloads, Qt::LeftButton);
  EXPECT_FALSE(updater_->downloads);
}

}  // namespace
}  // namespace vesk::testing
