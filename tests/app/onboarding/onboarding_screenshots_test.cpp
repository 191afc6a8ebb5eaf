// Screenshots for review: the first-run window as a first run opens it, with every step
// done, a shortcut being recorded and an example tried, and with a shortcut another program
// holds, in the light and the dark palette; and with an entry of the data folder set aside.
// Written to the build folder's screenshots/.
#include <filesystem>

#include <QLineEdit>
#include <QScrollArea>

#include "app/focus_walk.hpp"
#include "app/onboarding/onboarding_fixture.hpp"
#include "launcher/icons/provider_symbol_icons.hpp"
#include "onboarding/example_button.hpp"
#include "onboarding/practice_section.hpp"
#include "onboarding/shortcut_key_cap.hpp"
#include "onboarding/step_badge.hpp"
#include "onboarding/step_card.hpp"
#include "ui/settings_tokens.hpp"

namespace vesk::testing {
namespace {

// Builds the first-run window with the real symbols and shared icons, brings the fixture's model
// and fakes into the wanted state, and writes a picture of the view for each state. A test calls
// openIn, which fills view_, and only then save, which grabs whatever view_ shows. The palette
// loops drop view_ at the end of a pass, so each palette starts from a new view.
class OnboardingScreenshots : public OnboardingTest {
 protected:
  // The ASSERT at the end returns from this function only, so a picture that cannot be written
  // fails the test without stopping it.
  void save(const std::string& name) {
    std::filesystem::path folder = VESK_SCREENSHOT_DIR;
    std::filesystem::create_directories(folder);
    const QImage image = view_->grab().toImage();
    // The grab is in device pixels. Divided by the pixel ratio it must give the view's own size,
    // so a picture of only part of the view fails.
    EXPECT_EQ(image.size() / image.devicePixelRatio(), view_->size());
    ASSERT_TRUE(image.save(QString::fromStdString((folder / name).string()))) << name;
  }
  OnboardingView& openIn(SettingsScheme scheme) {
    view_ = std::make_unique<OnboardingView>(OnboardingServices{model(),
                                                                scheduler_,
                                                                hotKeys_,
                                                                beeper_,
                                                                realSymbols_,
                                                                permission_,
                                                                catalog_,
                                                                iconTheme_,
                                                                IconProvider::shared(),
                                                                {gnome_, textClipboard_}},
                                             [] {});
    // The palette is forced before the window shows, so the first paint already uses it.
    view_->findChild<TokensProvider*>()->force(scheme);
    placeOn(*view_, screenNamed("tall"));
    view_->show();
    QApplication::processEvents();
    return *view_;
  }

  // view_ belongs to the base class and would outlive this member, but the base's TearDown resets
  // it first.
  ProviderSymbolIcons realSymbols_;
};

TEST_F(OnboardingScreenshots, FirstRunAndEveryStepDoneInBothPalettes) {
  for (auto [scheme, suffix] : {std::pair{SettingsScheme::light, "light"}, std::pair{SettingsScheme::dark, "dark"}}) {
    // The pass before left the permission granted and launch at login on, so both are put back
    // before the window opens.
    permission_.trusted = false;
    model().accessibilityTrusted.set(false);
    model().settings.modify([](AppSettings& s) { s.launchAtLogin = false; });
    openIn(scheme);
    save(std::string("onboarding-") + suffix + ".png");

    permission_.trusted = true;
    // Moves the test's clock on by one poll interval, so that the view notices the permission
    // granted above.
    scheduler_.advance(OnboardingView::kPermissionPoll);
    model().settings.modify([](AppSettings& s) { s.launchAtLogin = true; });
    QTest::mouseClick(view_->practice()->exampleButtons()[0], Qt::LeftButton);
    QTest::mouseClick(view_->practice()->exampleButtons()[2], Qt::LeftButton);
    QTest::mouseClick(view_->keyCap(), Qt::LeftButton);
    // True once no badge is still turning: a done step's badge must be at exactly 1.0 and any
    // other at 0.0. A done badge at 0.4 keeps the wait going, while a step left undone does not.
    const auto badgesTurned = [&] {
      for (StepCard* step : view_->stepCards())
        if (step->badge()->progress() != (step->badge()->isDone() ? 1.0 : 0.0)) return false;
      return true;
    };
    ASSERT_TRUE(QTest::qWaitFor(badgesTurned));
    save(std::string("onboarding-done-") + suffix + ".png");
    view_.reset();
  }
}

// Tab through the first-run window: every control shows its focus; screenshots with the focus
// on the shortcut's key cap and on the practice field.
TEST_F(OnboardingScreenshots, TabReachesNoControlWithoutShowingItsFocus) {
  for (auto [scheme, suffix] : {std::pair{SettingsScheme::light, "light"}, std::pair{SettingsScheme::dark, "dark"}}) {
    OnboardingView& view = openIn(scheme);
    view.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&view));
    // Each flag lets its picture be taken once per palette, even if the walk comes back to the
    // control.
    bool savedKeyCap = false;
    bool savedField = false;
    const int stops = walkFocus(view, *view.keyCap(), [&](QWidget& focus) {
      if (&focus == view.keyCap() && !savedKeyCap) {
        savedKeyCap = true;
        save(std::string("focus-onboarding-key-cap-") + suffix + ".png");
      } else if (qobject_cast<QLineEdit*>(&focus) && !savedField) {
        savedField = true;
        // The field may lie outside the visible part of the steps, and the grab shows only what is
        // scrolled into view.
        view.scrollArea()->ensureWidgetVisible(&focus);
        save(std::string("focus-onboarding-practice-field-") + suffix + ".png");
      }
    });
    EXPECT_GT(stops, 3);
    EXPECT_TRUE(savedField) << "Tab reaches the practice field";
    view_.reset();
  }
}

TEST_F(OnboardingScreenshots, AFileSetAsideAtTheStart) {
  // A plain file takes the name of the clipboard's image folder. Asking the model for that folder
  // makes it meet the file before the window opens.
  put(file("Clipboard"), "in the way");
  model().clipboardImageDirectory();
  openIn(SettingsScheme::light);
  save("onboarding-set-aside-light.png");
}

TEST_F(OnboardingScreenshots, AShortcutAnotherProgramHoldsInBothPalettes) {
  const KeyCombo altSpace{KeyCode::space, KeyCombo::Modifiers::option};
  model().settings.modify([&](AppSettings& s) { s.hotkey = altSpace; });
  // The refusal is set by hand to the same combination as the setting, with no grab attempted.
  // Neither pass changes it, so once before the loop is enough.
  model().refusedHotkey.set(altSpace);
  for (auto [scheme, suffix] : {std::pair{SettingsScheme::light, "light"}, std::pair{SettingsScheme::dark, "dark"}}) {
    openIn(scheme);
    save(std::string("onboarding-shortcut-taken-") + suffix + ".png");
    view_.reset();
  }
}

}  // namespace
}  // namespace vesk::testing
