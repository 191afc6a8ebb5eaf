// Screenshots for review: the General (also with a shortcut another program holds), Search,
// Web Searches, Clipboard and About panes in the settings window, each in the light and the
// dark palette. Written to the build folder's screenshots/.
#include <QApplication>

#include <gtest/gtest.h>

#include "app/settings/pane_fixture.hpp"
#include "launcher/icons/provider_symbol_icons.hpp"
#include "platform/qt/qt_icon_theme.hpp"
#include "ui/settings_tokens.hpp"

namespace vesk::testing {
namespace {

// Renders five panes inside a PreferencesView and saves one picture for each palette; nothing in
// the pictures is compared. Each test first puts the model and the catalog into a state worth
// seeing, then builds the pane's services and passes its factory to shoot. Where a pane takes
// icons, the tests pass the real symbol and theme icons in place of the fixture's in-memory ones.
class PaneScreenshots : public PaneTest {
 protected:
  void shoot(PreferencesSection section, PaneFactory factory, const std::string& name, QSize size) {
    for (auto scheme : {SettingsScheme::light, SettingsScheme::dark}) {
      // A new view for each palette, so nothing carries over from the picture before. The map
      // holds just the one section being shot, and the factory runs anew for each view.
      PreferencesView view(model(), realSymbols_, {{section, factory}});
      view.setSection(section);
      // Forced before the view is shown, so the picture does not depend on the palette of the
      // desktop running the test.
      view.tokens().force(scheme);
      view.resize(size);
      view.show();
      // Pending layout and paint events have to run first, or the picture could catch the view
      // half laid out.
      QApplication::processEvents();
      saveScreenshot(view, name + (scheme == SettingsScheme::dark ? "-dark.png" : "-light.png"));
    }
  }

  // Passed on by reference, these live as long as the fixture and so outlast the views made in
  // shoot.
  ProviderSymbolIcons realSymbols_;
  QtIconTheme realIcons_;
};

TEST_F(PaneScreenshots, GeneralPane) {
  catalog_.install("org.keepassxc.KeePassXC", "KeePassXC", "keepassxc");
  catalog_.install("com.bitwarden.desktop", "Bitwarden", "bitwarden");
  model().settings.modify([](AppSettings& s) {
    // The third id is not in the catalog, so the list also shows how an application that is not
    // installed looks.
    s.snippets.excludedBundleIDs = {"org.keepassxc.KeePassXC", "com.bitwarden.desktop", "com.example.NotInstalled"};
  });
  model().accessibilityTrusted.set(false);
  // The settings are changed before generalServices runs, because its first call builds the
  // GnomeShortcutKeeper from them.
  shoot(PreferencesSection::general, generalPaneFactory(generalServices(realSymbols_, realIcons_)), "settings-general",
        {1120, 1400});
}

TEST_F(PaneScreenshots, GeneralPaneWithAShortcutAnotherProgramHolds) {
  const KeyCombo altSpace{KeyCode::space, KeyCombo::Modifiers::option};
  model().settings.modify([&](AppSettings& s) { s.hotkey = altSpace; });
  // The refused shortcut has to equal the one in the settings for the pane to show that shortcut
  // as taken.
  model().refusedHotkey.set(altSpace);
  model().accessibilityTrusted.set(true);
  shoot(PreferencesSection::general, generalPaneFactory(generalServices(realSymbols_, realIcons_)),
        "settings-general-shortcut-taken", {1120, 700});
}

TEST_F(PaneScreenshots, SearchPane) {
  model().settings.modify([](AppSettings& s) {
    // One very short and one very long folder, to show both extremes of a row in the same card.
    s.search.fileScopes = {"~", "~/Projects/clients/northwind-traders/quarterly-reports/2024/archive/scanned"};
    s.search.excludedPaths = {};
    s.search.fileNavigation = false;
    s.search.fileCategories = {FileCategory::folders, FileCategory::documents, FileCategory::pdfs};
  });
  model().indexedApplicationCount.set(87);
  shoot(PreferencesSection::search, searchPaneFactory(searchServices(realSymbols_)), "settings-search", {1120, 1900});
}

TEST_F(PaneScreenshots, WebSearchesPane) {
  // Each line changes a different entry, so one picture shows a fallback, a disabled search, an
  // empty keyword and an overlong one. The indexes need at least five searches in the default
  // settings.
  model().settings.modify([](AppSettings& s) {
    s.search.webSearches[1].isFallback = true;
    s.search.webSearches[2].isEnabled = false;
    s.search.webSearches[3].keyword = "";
    s.search.webSearches[4].keyword = "averyveryverylongkeyword";
  });
  shoot(PreferencesSection::webSearches, webSearchPaneFactory(webSearchServices(realSymbols_)), "settings-web-searches",
        {1120, 740});
}

TEST_F(PaneScreenshots, ClipboardPane) {
  catalog_.install("org.keepassxc.KeePassXC", "KeePassXC", "keepassxc");
  model().settings.modify([](AppSettings& s) {
    s.clipboard.enabled = false;
    s.clipboard.excludedBundleIDs = {"org.keepassxc.KeePassXC", "com.example.NotInstalled"};
  });
  // History is added although the clipboard is switched off above, so the picture shows stored
  // items together with the off state. The text doubles as the id, which keeps the two items
  // distinct.
  for (const char* text : {"hello", "world"}) {
    ClipboardItem item;
    item.id = text;
    item.text = text;
    model().addClipboardItem(item);
  }
  shoot(PreferencesSection::clipboard, clipboardPaneFactory(clipboardServices(realSymbols_, realIcons_)),
        "settings-clipboard", {1120, 740});
}

TEST_F(PaneScreenshots, AboutPane) {
  shoot(PreferencesSection::about, aboutPaneFactory(aboutServices()), "settings-about", {1120, 740});
}

}  // namespace
}  // namespace vesk::testing
