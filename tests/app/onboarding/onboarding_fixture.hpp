#pragma once
// The first-run window in a test: a model over a fresh data folder with no Accessibility
// permission, a hot-key centre holding the launcher's shortcut over a grabber that counts
// what it is asked, a beeper that counts, and applications, icons and symbols in memory. It
// opens on a screen tall enough for all of it unless a test picks another.
#include <memory>

#include <QApplication>
#include <QScreen>
#include <QTest>

#include <gtest/gtest.h>

#include "app/model_fixture.hpp"
#include "launcher/icons/icon_provider.hpp"
#include "onboarding/onboarding_view.hpp"
#include "platform/testing/fake_file_types.hpp"
#include "platform/testing/fake_hot_key_grabber.hpp"
#include "platform/testing/fake_icon_theme.hpp"
#include "platform/testing/fixed_input_trust.hpp"
#include "platform/testing/memory_app_catalog.hpp"
#include "platform/testing/memory_custom_keybindings.hpp"
#include "platform/testing/memory_text_clipboard.hpp"
#include "platform/testing/recording_symbol_icons.hpp"
#include "platform/testing/scripted_alerts.hpp"
#include "services/hot_key_center.hpp"

namespace vesk::testing {

// Grabs in memory, counting every grab and release: a suspension releases the launcher's
// shortcut once, a resumption grabs it once more.
class CountingHotKeyGrabber final : public HotKeyGrabber {
 public:
  bool grab(std::uint32_t id, const KeyCombo& combo, const HotKeyPurpose& purpose) override {
    ++grabs;
    return inner.grab(id, combo, purpose);
  }
  void ungrab(std::uint32_t id) override {
    ++ungrabs;
    inner.ungrab(id);
  }
  void setPressHandler(PressHandler handler) override { inner.setPressHandler(std::move(handler)); }
  bool takeKeyboard(std::uintptr_t window) override { return inner.takeKeyboard(window); }
  void releaseKeyboard() override { inner.releaseKeyboard(); }

  FakeHotKeyGrabber inner;
  int grabs = 0;
  int ungrabs = 0;
};

class OnboardingTest : public ModelTest {
 protected:
  OnboardingTest() {
    trust_.trusted = false;
    // The user's browser is in the application index: the first practice example opens it.
    catalog_.defaults["x-scheme-handler/https"] = "firefox-esr";
    SearchItem browser;
    browser.id = "/usr/share/applications/firefox-esr.desktop";
    browser.path = browser.id;
    browser.title = "Firefox ESR";
    browser.kind = ItemKind::application;
    model().engine().setApplications({browser});
    launcherHotKey_ =
        *hotKeys_.registerHotKey(KeyCombo::defaultHotkey, HotKeyPurpose{"launcher", "Show or hide Vesk Launcher"},
                                 [this](const HotKeyPress&) { ++launcherOpened_; });
  }
  void TearDown() override { view_.reset(); }

  OnboardingServices services() {
    return OnboardingServices{model(),     scheduler_, hotKeys_,   beeper_, symbols_,
                              permission_, catalog_,   iconTheme_, icons_,  {gnome_, textClipboard_}};
  }
  // The offscreen screen of that name (tests/app/offscreen_screens.json): "laptop" is 768
  // points high, "tall" 1200.
  static QScreen& screenNamed(const QString& name) {
    for (QScreen* screen : QGuiApplication::screens())
      if (screen->name() == name) return *screen;
    ADD_FAILURE() << "no offscreen screen " << name.toStdString() << ": run the tests through ctest";
    return *QGuiApplication::primaryScreen();
  }
  // Centres a window not yet shown on `screen`, as the application centres it.
  static void placeOn(QWidget& window, QScreen& screen) {
    window.setScreen(&screen);
    QRect frame(QPoint(), window.size());
    frame.moveCenter(screen.availableGeometry().center());
    window.move(frame.topLeft());
  }

  // The view in a window of its own, shown and active.
  OnboardingView& open() {
    view_ = std::make_unique<OnboardingView>(services(), [this] { ++finished_; });
    placeOn(*view_, screenNamed("tall"));
    view_->show();
    view_->activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(view_.get()));
    return *view_;
  }

  int suspensions() const { return grabber_.ungrabs; }
  int resumptions() const { return grabber_.grabs - 1; }  // the first grab registered the shortcut
  bool hotKeysActive() const { return grabber_.inner.grabs().contains(launcherHotKey_) && !hotKeys_.isSuspended(); }

  CountingHotKeyGrabber grabber_;
  HotKeyCenter hotKeys_{grabber_, scheduler_};
  std::uint32_t launcherHotKey_ = 0;
  int launcherOpened_ = 0;
  ScriptedAlerts beeper_;
  RecordingSymbolIcons symbols_;
  FixedInputTrust permission_{false};
  MemoryAppCatalog catalog_;
  FakeIconTheme iconTheme_;
  FakeFileTypes fileTypes_;
  IconProvider icons_{fileTypes_, iconTheme_};
  MemoryCustomKeybindings keybindings_;
  GnomeShortcutKeeper gnome_{model().settings, keybindings_, "VeskLauncher --toggle"};
  MemoryTextClipboard textClipboard_;
  std::unique_ptr<OnboardingView> view_;
  int finished_ = 0;
};

}  // namespace vesk::testing
