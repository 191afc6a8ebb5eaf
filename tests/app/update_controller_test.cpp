/*
 * Checks the words that tell users where new versions come from, and the controller that stands
 * between an updater and the interface. The tests on plain values call installationOf, updatesFrom
 * and isConfigured directly. The fixture's tests build an UpdateController over a factory, call
 * start so that it makes its updater, and then drive it from two ends: through the FakeUpdater and
 * the update driver as the platform side would, and through the controller's observable values as
 * the interface would. ScriptedAlerts records what the user would have been told.
 */
#include "services/update_controller.hpp"

#include <gtest/gtest.h>

#include <fstream>

#include "platform/testing/fake_updater.hpp"
#include "platform/testing/scripted_alerts.hpp"
#include "support/temp_folder.hpp"

namespace vesk {
namespace {

using testing::FakeUpdater;

// The alert tests below expect these words too, because a feed that names no installation reads as
// a system package.
constexpr const char* kPackageWords =
    "Vesk Launcher is updated with the package you installed it from, through your system's software updates.";

// Where new versions come from follows where the program users run lies: a package's place
// under /usr, a build folder (found by its CMakeCache.txt) or any other prefix, /usr/local
// among them.
TEST(UpdatesFromTest, TheWordsFitTheInstallationAtHand) {
  // The marker file has to exist before installationOf is asked, since a build folder is known by
  // what lies on disk. It sits one level above bin, so the search must look past the program's own
  // folder.
  testing::TempFolder build;
  std::ofstream(build / "CMakeCache.txt") << "# made by CMake\n";
  const std::string buildFolder = build.path().string();
  struct Case {
    std::filesystem::path program;
    Installation installation;
    std::string words;
  };
  // Two paths guard the match on /usr. "/usr/../home/ann/.local" begins with /usr as text but must
  // be resolved first, and "/usrlocal" shares its first letters without lying under it. Both have
  // to come out as ordinary prefixes.
  const Case cases[] = {
      {"/usr/bin/VeskLauncher", {Installation::Kind::systemPackage, {}}, kPackageWords},
      {"/usr/local/bin/VeskLauncher",
       {Installation::Kind::prefix, "/usr/local"},
       "This copy of Vesk Launcher is installed in /usr/local: it is updated when you install a newer version there."},
      {"/opt/vesk/bin/VeskLauncher",
       {Installation::Kind::prefix, "/opt/vesk"},
       "This copy of Vesk Launcher is installed in /opt/vesk: it is updated when you install a newer version there."},
      {"/usr/../home/ann/.local/bin/VeskLauncher",
       {Installation::Kind::prefix, "/home/ann/.local"},
       "This copy of Vesk Launcher is installed in /home/ann/.local: it is updated when you install a newer version "
       "there."},
      {"/usrlocal/bin/VeskLauncher",
       {Installation::Kind::prefix, "/usrlocal"},
       "This copy of Vesk Launcher is installed in /usrlocal: it is updated when you install a newer version there."},
      {build / "bin/VeskLauncher",
       {Installation::Kind::buildFolder, build.path()},
       "This copy of Vesk Launcher runs from the build folder " + buildFolder +
           ": it is updated when you build newer sources there."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.program.string());
    EXPECT_EQ(installationOf(c.program), c.installation);
    EXPECT_EQ(updatesFrom(installationOf(c.program)), c.words);
  }
  // This very build, as the tests run it.
  EXPECT_EQ(installationOf(VESK_LAUNCHER_BINARY).kind, Installation::Kind::buildFolder);

  // The alert of "Check for Updates…" says the same.
  testing::ScriptedAlerts alerts;
  // With neither address nor key the feed is unconfigured, so the null factory is not needed and
  // the alert appears even without a call to start. The empty third field, the download page,
  // leaves out the sentence on where new versions are announced.
  UpdateController controller(UpdateFeed{"", "", "", installationOf(build / "bin/VeskLauncher")}, nullptr, alerts);
  controller.checkForUpdates();
  ASSERT_EQ(alerts.shown.size(), 1u);
  EXPECT_EQ(alerts.shown[0].text.informative,
            "This copy of Vesk Launcher runs from the build folder " + buildFolder +
                ": it is updated when you build newer sources there. This copy does not update itself.");
}

TEST(UpdateFeedTest, ConfiguredOnlyWithBothValuesAndNoBuildVariableLeft) {
  struct Case {
    UpdateFeed feed;
    bool configured;
  };
  // Only the pair "$(" marks a variable that was left unexpanded, wherever it stands in a value:
  // "abc$(KEY)" fails, while "$feed" and "key(1)" each hold just one of the two characters and
  // pass. The download page is empty in every case, so it plays no part in the answer.
  const Case cases[] = {
      {{"https://example.com/feed.xml", "key", ""}, true},        {{"", "key", ""}, false},
      {{"https://example.com/feed.xml", "", ""}, false},          {{"$(UPDATE_FEED_URL)", "key", ""}, false},
      {{"https://example.com/feed.xml", "abc$(KEY)", ""}, false}, {{"https://example.com/$feed", "key(1)", ""}, true},
  };
  for (const Case& c : cases)
    EXPECT_EQ(c.feed.isConfigured(), c.configured) << c.feed.feedURL << " " << c.feed.publicKey;
  EXPECT_FALSE(UpdateFeed::ofThisBuild().isConfigured()) << "builds are unconfigured unless CMake is told otherwise";
}

// A controller whose factory hands out one FakeUpdater and keeps its driver.
class UpdateControllerTest : public ::testing::Test {
 protected:
  // The lambda captures the fixture, so the controller must not outlive it; the tests keep theirs
  // as a local of the test body, which is destroyed before the fixture's members.
  UpdaterFactory factory() {
    return [this](const UpdateFeed&, UpdateUserDriver& d) -> std::unique_ptr<Updater> {
      ++starts;
      driver = &d;
      auto made = std::make_unique<FakeUpdater>();
      // Set before the updater is handed over, so that start already finds a date to mirror.
      made->lastCheck = Date::fromSeconds(1000);
      // The raw pointer is taken before the return moves ownership to the caller.
      updater = made.get();
      return made;
    };
  }

  testing::ScriptedAlerts alerts;
  // Counts the factory's calls, which shows whether start made an updater at all or made a second
  // one.
  int starts = 0;
  // Not owned, and null until the factory has run; use it only while the controller lives.
  FakeUpdater* updater = nullptr;
  // The receiver the controller passed to the factory. Tests call it in the updater's place, after
  // start has set it.
  UpdateUserDriver* driver = nullptr;
};

TEST_F(UpdateControllerTest, AnUnconfiguredBuildStartsNoUpdaterAndExplainsWhy) {
  UpdateController controller({"$(VESK_UPDATE_FEED_URL)", "key", "https://vesk.example/download"}, factory(), alerts);
  controller.start();
  EXPECT_FALSE(controller.isConfigured());
  EXPECT_EQ(starts, 0);
  // The menu item stays enabled without an updater, because choosing it is how the user gets the
  // explanation.
  EXPECT_TRUE(controller.isCheckForUpdatesEnabled());
  controller.checkForUpdates();
  ASSERT_EQ(alerts.shown.size(), 1u);
  EXPECT_EQ(alerts.shown[0].text.message, "Updates come from your system");
  EXPECT_EQ(alerts.shown[0].text.informative,
            std::string(kPackageWords) +
                " This copy does not update itself. New versions are also announced at https://vesk.example/download.");
  EXPECT_EQ(updatesOffText(UpdateFeed{}).informative,
            std::string(kPackageWords) + " This copy does not update itself.");
}

// The feed is complete here, but a null factory leaves start nothing to make an updater with, so a
// check ends in an alert just as it does without a feed.
TEST_F(UpdateControllerTest, AConfiguredBuildWithoutAnUpdaterOnThisPlatformBehavesAsUnconfigured) {
  UpdateController controller({"https://example.com/feed.xml", "key", ""}, nullptr, alerts);
  controller.start();
  EXPECT_FALSE(controller.hasUpdater());
  controller.checkForUpdates();
  EXPECT_EQ(alerts.shown.size(), 1u);
}

TEST_F(UpdateControllerTest, AConfiguredBuildMirrorsTheUpdater) {
  UpdateController controller({"https://example.com/feed.xml", "key", ""}, factory(), alerts);
  EXPECT_TRUE(controller.isConfigured());
  EXPECT_FALSE(controller.isCheckForUpdatesEnabled()) << "not started: it cannot check yet";
  controller.start();
  // The second start must change nothing: starts stays at 1, and the updater and driver pointers
  // still refer to the pair in use.
  controller.start();
  ASSERT_EQ(starts, 1);
  EXPECT_TRUE(controller.automaticallyChecks.get());
  EXPECT_FALSE(controller.automaticallyDownloads.get());
  EXPECT_EQ(controller.lastCheck.get(), Date::fromSeconds(1000));

  // The menu item follows whether the updater can check, exactly.
  EXPECT_FALSE(controller.isCheckForUpdatesEnabled());
  // The new date is in place before setCanCheck reports its change, after which the controller
  // must show both.
  updater->lastCheck = Date::fromSeconds(2000);
  updater->setCanCheck(true);
  EXPECT_TRUE(controller.isCheckForUpdatesEnabled());
  EXPECT_EQ(controller.lastCheck.get(), Date::fromSeconds(2000));
  updater->setCanCheck(false);
  EXPECT_FALSE(controller.isCheckForUpdatesEnabled());

  // The updater last said that it cannot check, yet the request still reaches it: the controller
  // passes it on without testing that state itself, and shows no alert of its own.
  controller.checkForUpdates();
  EXPECT_EQ(updater->checkRequests, 1);
  EXPECT_TRUE(alerts.shown.empty());

  // The settings window's toggles reach the updater at once.
  controller.automaticallyChecks.set(false);
  controller.automaticallyDownloads.set(true);
  EXPECT_FALSE(updater->checks);
  EXPECT_TRUE(updater->downloads);
}

TEST_F(UpdateControllerTest, AWaitingUpdateIsAnnouncedUntilAttendedToOrTheSessionEnds) {
  UpdateController controller({"https://example.com/feed.xml", "key", ""}, factory(), alerts);
  controller.start();
  std::vector<std::optional<std::string>> announced;
  Subscription watching =
      controller.availableVersion.subscribe([&](const auto& version) { announced.push_back(version); });

  // The driver's answer follows the argument: true leaves the showing to the updater, false keeps
  // it for the controller's own announcement.
  EXPECT_TRUE(driver->supportsGentleScheduledUpdateReminders());
  EXPECT_TRUE(driver->shouldHandleShowingScheduledUpdate(true));
  EXPECT_FALSE(driver->shouldHandleShowingScheduledUpdate(false));

  driver->willHandleShowingUpdate(true, "2.0");  // the updater shows it itself
  EXPECT_EQ(controller.availableVersion.get(), std::nullopt);
  driver->willHandleShowingUpdate(false, "2.1");
  EXPECT_EQ(controller.availableVersion.get(), "2.1");
  driver->didReceiveUserAttention();
  EXPECT_EQ(controller.availableVersion.get(), std::nullopt);

  // This second waiting update is never attended to, so the end of the session alone has to clear
  // it. The date is changed beforehand because the same call must also bring lastCheck up to date.
  driver->willHandleShowingUpdate(false, "2.2");
  updater->lastCheck = Date::fromSeconds(3000);
  driver->willFinishUpdateSession();
  EXPECT_EQ(controller.availableVersion.get(), std::nullopt);
  EXPECT_EQ(controller.lastCheck.get(), Date::fromSeconds(3000));
  // Exactly one empty value stands ahead of "2.1", although both the subscription and the call for
  // "2.0" came before it.
  EXPECT_EQ(announced,
            (std::vector<std::optional<std::string>>{std::nullopt, "2.1", std::nullopt, "2.2", std::nullopt}));
}

}  // namespace
}  // namespace vesk
