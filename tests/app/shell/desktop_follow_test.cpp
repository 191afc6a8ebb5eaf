// What the application does when the desktop changes under it: a tray that is missing at
// start or goes away is said once each time, with the ways to the panel and Settings, and the
// icon goes into a tray that appears.
#include <QApplication>
#include <QSystemTrayIcon>

#include "app/shell/delegate_fixture.hpp"

namespace vesk {
namespace {

using testing::DelegateTest;

constexpr const char* kNoTrayTitle = "Vesk Launcher runs without a tray icon";

class DesktopFollowTest : public DelegateTest {
 protected:
  std::vector<std::string> noticeBodies() const {
    std::vector<std::string> bodies;
    for (const auto& [title, body] : notifications_.posted())
      if (title == kNoTrayTitle) bodies.push_back(body);
    return bodies;
  }
  QString onboardingNotice() const { return delegate_->windows().onboardingWindow()->notice(); }
};

TEST_F(DesktopFollowTest, AMissingTrayIsSaidOnceEachTimeItGoesAndTheIconReturnsWithIt) {
  trayHost_.set(false);
  start();
  ASSERT_EQ(noticeBodies().size(), 1u);
  const std::string body = noticeBodies()[0];
  for (const char* part : {"Ctrl+Space", "\xE2\x80\x9CVesk Launcher Settings\xE2\x80\x9D", "VeskLauncher --settings"})
    EXPECT_NE(body.find(part), std::string::npos) << body << " names no " << part;
  EXPECT_EQ(onboardingNotice().toStdString(), body) << "the first-run window says it too";

  trayHost_.set(true);
  settle();
  EXPECT_EQ(noticeBodies().size(), 1u);
  EXPECT_TRUE(onboardingNotice().isEmpty());
  ASSERT_NE(delegate_->statusItem().icon(), nullptr);
  EXPECT_TRUE(delegate_->statusItem().icon()->isVisible());

  trayHost_.set(false);
  settle();
  EXPECT_EQ(noticeBodies().size(), 2u) << "a tray that goes away is said again";
  EXPECT_FALSE(onboardingNotice().isEmpty());
}

TEST_F(DesktopFollowTest, NothingIsSaidWhileATrayIsThereOrNotYetKnownOrTheIconIsOff) {
  for (std::optional<bool> tray : {std::optional<bool>(true), std::optional<bool>()}) {
    SCOPED_TRACE(tray ? "a tray" : "not yet known");
    delegate_.reset();
    trayHost_.set(tray);
    start();
    EXPECT_TRUE(noticeBodies().empty());
    EXPECT_TRUE(onboardingNotice().isEmpty());
  }
  // A tray host that answers late with "none" is said then.
  trayHost_.set(false);
  settle();
  EXPECT_EQ(noticeBodies().size(), 1u);

  // Without the icon the tray does not matter.
  trayHost_.set(true);
  changeSettings([](AppSettings& settings) { settings.showMenuBarIcon = false; });
  trayHost_.set(false);
  settle();
  EXPECT_EQ(noticeBodies().size(), 1u);
}

TEST_F(DesktopFollowTest, AHeldShortcutIsNamedAsHeldWithTheWayToChooseAnother) {
  grabber_.heldElsewhere = {KeyCombo::defaultHotkey};
  trayHost_.set(false);
  start();
  ASSERT_EQ(noticeBodies().size(), 1u);
  EXPECT_NE(noticeBodies()[0].find("is taken by another program"), std::string::npos) << noticeBodies()[0];
  EXPECT_NE(noticeBodies()[0].find("VeskLauncher --settings"), std::string::npos);
}

}  // namespace
}  // namespace vesk
