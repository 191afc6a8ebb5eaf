// Screenshots for review: each built-in theme's miniature over the backdrop in light and
// dark surroundings, and the Appearance pane editing a copy in the settings window's light
// and dark palettes. Written to the build folder's screenshots/.
#include <QApplication>

#include <gtest/gtest.h>

#include "app/settings/pane_fixture.hpp"
#include "content/theme_built_ins.hpp"
#include "launcher/icons/provider_symbol_icons.hpp"
#include "platform/testing/counting_launcher_shower.hpp"
#include "platform/testing/scripted_color_picker.hpp"
#include "settings/panes/appearance/appearance_pane.hpp"
#include "settings/panes/appearance/preview/fitted_theme_preview.hpp"
#include "ui/settings_tokens.hpp"

namespace vesk::testing {
namespace {

// Renders widgets off the real painting code and saves them as pictures for someone to look at;
// the tests themselves compare nothing. The first draws each built-in theme's preview in light and
// dark surroundings, two files per theme. The second opens a custom theme in the editor inside the
// preferences view, once in each palette.
TEST(ThemePreviewScreenshots, EveryBuiltInThemeInLightAndDark) {
  ProviderSymbolIcons symbols;
  for (const Theme& theme : BuiltInThemes::all()) {
    for (bool dark : {false, true}) {
      FittedThemePreview preview(theme, dark, 16, symbols);
      preview.resize(560, 260);
      preview.show();
      QApplication::processEvents();
      saveScreenshot(preview, "theme-preview-" + theme.id + (dark ? "-dark.png" : "-light.png"));
    }
  }
}

class AppearancePaneScreenshots : public PaneTest {
 protected:
  ProviderSymbolIcons realSymbols_;
  ScriptedColorPicker picker_;
  CountingLauncherShower shower_;
};

TEST_F(AppearancePaneScreenshots, EditingACopy) {
  Theme mine = BuiltInThemes::midnight().duplicate("Midnight Blue");
  mine.material = ThemeMaterial::liquidGlass;
  model().customThemes.set({mine});
  for (auto scheme : {SettingsScheme::light, SettingsScheme::dark}) {
    // The custom theme has to be active before customize() runs, which then opens it as it is;
    // with a built-in theme active, each round would add a copy.
    model().settings.modify([&](AppSettings& s) { s.themeID = mine.id; });
    PreferencesView view(model(), realSymbols_,
                         {{PreferencesSection::appearance,
                           appearancePaneFactory(AppearancePaneServices{model(), realSymbols_, picker_, shower_})}});
    view.setSection(PreferencesSection::appearance);
    // Fixes the palette, so the picture does not depend on the desktop's own setting.
    view.tokens().force(scheme);
    view.resize(1120, 740);
    view.show();
    QApplication::processEvents();
    // The cast is unchecked and relies on the appearance section being selected above, whose
    // factory builds this type.
    static_cast<AppearancePane*>(view.pane())->customize();
    QApplication::processEvents();
    saveScreenshot(view, std::string("settings-appearance-editing") +
                             (scheme == SettingsScheme::dark ? "-dark.png" : "-light.png"));
  }
}

}  // namespace
}  // namespace vesk::testing
