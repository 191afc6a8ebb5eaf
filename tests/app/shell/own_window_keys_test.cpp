// Keys typed into the application's own windows never reach the snippet expander: the
// first-run window's practice field keeps ";date" as typed (it only describes what the
// launcher would do), and so do the fields of Settings, where a snippet's own keyword is typed.
#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <QWindow>

#include "app/settings_window.hpp"
#include "app/shell/delegate_fixture.hpp"
#include "onboarding/onboarding_view.hpp"
#include "onboarding/practice_card.hpp"
#include "onboarding/practice_section.hpp"

namespace vesk {
namespace {

using namespace std::chrono_literals;
using testing::DelegateTest;

class OwnWindowKeys : public DelegateTest {
 protected:
  // Makes `window` the one with the keyboard, as the window manager would.
  static void activate(QWidget& window) {
    window.windowHandle()->requestActivate();
    QApplication::processEvents();
    ASSERT_EQ(QGuiApplication::focusWindow(), window.windowHandle());
  }
  // Types `typed` as the user does: `field` (when there is one) gets the keys, and the
  // expander's tap sees them, whichever window has them.
  void type(const std::string& typed, QWidget* field) {
    for (char character : typed) {
      TapEvent event;
      event.keyCode = 0;
      event.characters = std::string(1, character);
      tap_.send(event);
      if (field) QTest::keyClicks(field, QString(QChar(character)));
    }
    settle();
    scheduler_.advance(400ms);
  }
  // The expander deletes a trigger with keys of its own before it pastes.
  bool expanded() const { return !keys_.posted.empty(); }
  static OnboardingView& onboardingIn(QWidget& window) {
    for (QWidget* child : window.findChildren<QWidget*>()) {
      if (auto* view = dynamic_cast<OnboardingView*>(child)) return *view;
    }
    throw std::logic_error("no first-run window");
  }
};

TEST_F(OwnWindowKeys, KeywordsTypedIntoTheApplicationsOwnWindowsStayAsTyped) {
  start();
  ASSERT_TRUE(tap_.isInstalled());
  QWidget& firstRun = *delegate_->windows().onboardingWindow();
  activate(firstRun);
  QLineEdit* practice = onboardingIn(firstRun).practice()->card()->field();
  practice->setFocus();
  type(";date", practice);
  EXPECT_FALSE(expanded());
  EXPECT_EQ(practice->text(), ";date");
  firstRun.close();

  delegate_->showPreferences();
  QWidget& settings = *delegate_->windows().preferencesWindow();
  activate(settings);
  type(";date", nullptr);
  EXPECT_FALSE(expanded());
  settings.close();
  QApplication::processEvents();

  // With no window of the application in front, the same keys expand.
  ASSERT_TRUE(!QGuiApplication::focusWindow() || !QGuiApplication::focusWindow()->isVisible());
  type(";date", nullptr);
  EXPECT_TRUE(expanded());
}

}  // namespace
}  // namespace vesk
