#pragma once
// What the settings widgets need in a test: a model over a fresh data folder, symbols that
// record their names, a hot-key centre over an in-memory grabber with the launcher's
// shortcut registered, and a beeper that counts. Screenshots go to the build folder.
#include <filesystem>
#include <string>

#include <QImage>
#include <QWidget>

#include <gtest/gtest.h>

#include "app/model_fixture.hpp"
#include "app/screenshots.hpp"
#include "platform/testing/fake_hot_key_grabber.hpp"
#include "platform/testing/recording_symbol_icons.hpp"
#include "platform/testing/scripted_alerts.hpp"
#include "services/hot_key_center.hpp"

namespace vesk::testing {

class SettingsTest : public ModelTest {
 protected:
  SettingsTest() {
    launcherHotKey_ =
        *hotKeys_.registerHotKey(KeyCombo::defaultHotkey, HotKeyPurpose{"launcher", "Show or hide Vesk Launcher"},
                                 [this](const HotKeyPress&) { ++launcherOpened_; });
  }

  // Whether the launcher's shortcut is held system-wide right now.
  bool hotKeysActive() const { return grabber_.grabs().contains(launcherHotKey_) && !hotKeys_.isSuspended(); }

  FakeHotKeyGrabber grabber_;
  HotKeyCenter hotKeys_{grabber_, scheduler_};
  std::uint32_t launcherHotKey_ = 0;
  int launcherOpened_ = 0;
  ScriptedAlerts beeper_;
  RecordingSymbolIcons symbols_;
};

}  // namespace vesk::testing
