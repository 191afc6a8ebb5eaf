#pragma once
// What the settings panes need in a test besides the kit's fixture: an update controller
// of a build without updates, questions, a permission, a file picker, an opener and
// installed applications, all in memory.
#include "app/settings/settings_fixture.hpp"
#include "platform/testing/fake_icon_theme.hpp"
#include "platform/testing/fixed_accessibility_permission.hpp"
#include "platform/testing/memory_app_catalog.hpp"
#include "platform/testing/recording_desktop_opener.hpp"
#include "platform/testing/scripted_confirmer.hpp"
#include "platform/testing/scripted_file_picker.hpp"
#include "services/update_controller.hpp"
#include "settings/panes/about/about_pane.hpp"
#include "settings/panes/general/general_pane.hpp"

namespace vesk::testing {

class PaneTest : public SettingsTest {
 protected:
  GeneralPaneServices generalServices(SymbolIcons& symbols, const IconTheme& icons) {
    return GeneralPaneServices{model(),    updates_,    scheduler_, {hotKeys_, beeper_, symbols}, confirmer_,
                               permission_, {catalog_, icons, symbols, picker_}};
  }
  GeneralPaneServices generalServices() { return generalServices(symbols_, icons_); }
  AboutPaneServices aboutServices() { return AboutPaneServices{updates_, opener_}; }

  // The alerts of the controller are the beeper's: both count in `beeper_.shown`.
  UpdateController updates_{UpdateFeed{}, UpdaterFactory{}, beeper_};
  ScriptedConfirmer confirmer_;
  FixedAccessibilityPermission permission_{false};
  MemoryAppCatalog catalog_;
  FakeIconTheme icons_;
  ScriptedFilePicker picker_;
  RecordingDesktopOpener opener_;
};

}  // namespace vesk::testing
