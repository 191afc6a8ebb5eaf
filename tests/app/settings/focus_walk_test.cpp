// Tab through the settings window as a keyboard user does: the sidebar and every control of
// the panes show their focus, a snippet's text editor included. Screenshots of General with the focus on a switch, in
// both palettes, go to the build folder's screenshots/.
#include <QApplication>
#include <QLineEdit>
#include <QTest>

#include "app/focus_walk.hpp"
#include "app/settings/snippets/snippets_pane_fixture.hpp"
#include "launcher/icons/provider_symbol_icons.hpp"
#include "settings/window/preferences_view.hpp"
#include "settings/window/settings_sidebar.hpp"
#include "ui/settings_tokens.hpp"
#include "ui/vesk_switch.hpp"

namespace vesk::testing {
namespace {

using S = PreferencesSection;

// Builds the whole preferences window with real panes and symbol icons, then moves the focus
// through it with walkFocus. Each test calls open() for a section and palette, starts from the
// sidebar's filter field, and looks at the number of stops or at the widgets handed to a callback.
// The fixture holds one window at a time.
class SettingsFocus : public SnippetsPaneTest {
 protected:
  // Each call replaces view_, so a reference from an earlier call dangles once the next one
  // returns. The activation check is an EXPECT because the ASSERT macros need a function returning
  // void.
  PreferencesView& open(S section, SettingsScheme scheme) {
    view_ = std::make_unique<PreferencesView>(
        model(), realSymbols_,
        std::map<S, PaneFactory>{
            {S::general, generalPaneFactory(generalServices(realSymbols_, icons_))},
            {S::search, [this] { return new SearchPane(searchServices(realSymbols_)); }},
            {S::webSearches, [this] { return new WebSearchPane(webSearchServices(realSymbols_)); }},
            {S::clipboard, [this] { return new ClipboardPane(clipboardServices(realSymbols_, icons_)); }},
            {S::snippets, [this] { return new SnippetsPane(snippetsServices(realSymbols_, icons_)); }},
            {S::about, [this] { return new AboutPane(aboutServices()); }},
        });
    view_->tokens().force(scheme);
    view_->setSection(section);
    view_->show();
    view_->activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(view_.get()));
    return *view_;
  }

  ProviderSymbolIcons realSymbols_;
  // Declared after realSymbols_ and so destroyed before it, while the icons given to its panes
  // still exist.
  std::unique_ptr<PreferencesView> view_;
};

TEST_F(SettingsFocus, TabReachesNoControlWithoutShowingItsFocus) {
  // Set before any window opens, so the snippets pane has a collection with two entries to show.
  model().snippetCollections.set({collection(
      "W", "Work", {snippet("s", "sig", "Best regards,\n{fill:Name}", "Signature"), snippet("d", "date", "{date}")})});
  for (S section : {S::general, S::search, S::webSearches, S::clipboard, S::snippets, S::about}) {
    SCOPED_TRACE(rawValue(section));
    PreferencesView& view = open(section, SettingsScheme::light);
    // The count keeps the test from passing on a walk that stopped early: ten stops or fewer fail.
    const int stops = walkFocus(view, *view.sidebar()->filterField());
    EXPECT_GT(stops, 10) << "the sidebar's rows and the pane's controls";
  }
}

TEST_F(SettingsFocus, GeneralWithTheFocusOnASwitchInBothPalettes) {
  for (SettingsScheme scheme : {SettingsScheme::light, SettingsScheme::dark}) {
    PreferencesView& view = open(S::general, scheme);
    // Declared inside the loop, so each palette takes its own picture, of the first switch reached
    // only.
    bool saved = false;
    walkFocus(view, *view.sidebar()->filterField(), [&](QWidget& focus) {
      if (saved || !dynamic_cast<VeskSwitch*>(&focus)) return;
      saved = true;
      saveScreenshot(
          view, scheme == SettingsScheme::light ? "focus-settings-switch-light.png" : "focus-settings-switch-dark.png");
    });
    EXPECT_TRUE(saved) << "Tab reaches a switch";
  }
}

}  // namespace
}  // namespace vesk::testing
