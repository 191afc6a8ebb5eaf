#pragma once
// What the settings panes need in a test besides the kit's fixture: an update controller
// of a build without updates, questions, a permission, a file picker, an opener and
// installed applications, all in memory.
#include <memory>

#include <QApplication>

#include "app/settings/settings_fixture.hpp"
#include "platform/testing/fake_icon_theme.hpp"
#include "platform/testing/fixed_input_trust.hpp"
#include "platform/testing/memory_app_catalog.hpp"
#include "platform/testing/memory_custom_keybindings.hpp"
#include "platform/testing/memory_text_clipboard.hpp"
#include "platform/testing/recording_desktop_opener.hpp"
#include "platform/testing/scripted_confirmer.hpp"
#include "platform/testing/scripted_file_picker.hpp"
#include "services/update_controller.hpp"
#include "settings/panes/about/about_pane.hpp"
#include "settings/panes/clipboard/clipboard_pane.hpp"
#include "settings/panes/general/general_pane.hpp"
#include "settings/panes/search/search_pane.hpp"
#include "settings/panes/web_searches/web_search_pane.hpp"

namespace vesk::testing {

class PaneTest : public SettingsTest {
 protected:
  GeneralPaneServices generalServices(SymbolIcons& symbols, const IconTheme& icons) {
    // Made with the pane, so that a test writes the settings file before the model reads it.
    if (!gnome_) gnome_.emplace(model().settings, keybindings_, "VeskLauncher --toggle");
    return GeneralPaneServices{model(),
                               updates_,
                               scheduler_,
                               {hotKeys_, beeper_, symbols},
                               confirmer_,
                               {catalog_, icons, symbols, picker_},
                               {*gnome_, textClipboard_}};
  }
  GeneralPaneServices generalServices() { return generalServices(symbols_, icons_); }
  AboutPaneServices aboutServices() { return AboutPaneServices{updates_, opener_, model().session}; }
  SearchPaneServices searchServices(SymbolIcons& symbols) { return SearchPaneServices{model(), {symbols, picker_}}; }
  SearchPaneServices searchServices() { return searchServices(symbols_); }
  WebSearchPaneServices webSearchServices(SymbolIcons& symbols) { return WebSearchPaneServices{model(), symbols}; }
  WebSearchPaneServices webSearchServices() { return webSearchServices(symbols_); }
  ClipboardPaneServices clipboardServices(SymbolIcons& symbols, const IconTheme& icons) {
    return ClipboardPaneServices{model(), confirmer_, {catalog_, icons, symbols, picker_}};
  }
  ClipboardPaneServices clipboardServices() { return clipboardServices(symbols_, icons_); }

  // Shows a pane at a settings-window size with every layout done.
  template <class Pane, class Services>
  std::unique_ptr<Pane> showPane(Services services, QSize size = {760, 1400}) {
    auto pane = std::make_unique<Pane>(services);
    pane->resize(size);
    pane->show();
    QApplication::processEvents();
    return pane;
  }

  // Counts every publish of the settings from now on.
  void countSettingsWrites() {
    settingsWrites_ = std::make_shared<int>(0);
    settingsCounter_ = model().settings.subscribe([writes = settingsWrites_](const AppSettings&) { ++*writes; });
    *settingsWrites_ = 0;  // a new subscriber hears the current value at once
  }
  int settingsWrites() const { return settingsWrites_ ? *settingsWrites_ : 0; }

  // The alerts of the controller are the beeper's: both count in `beeper_.shown`.
  UpdateController updates_{UpdateFeed{}, UpdaterFactory{}, beeper_};
  ScriptedConfirmer confirmer_;
  FixedInputTrust permission_{false};
  MemoryAppCatalog catalog_;
  FakeIconTheme icons_;
  ScriptedFilePicker picker_;
  RecordingDesktopOpener opener_;
  MemoryCustomKeybindings keybindings_;
  std::optional<GnomeShortcutKeeper> gnome_;
  MemoryTextClipboard textClipboard_;
  std::shared_ptr<int> settingsWrites_;
  Subscription settingsCounter_;
};

}  // namespace vesk::testing
