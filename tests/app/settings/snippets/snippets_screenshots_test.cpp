// Screenshots for review: the Snippets pane in the settings window with a snippet open, in
// the light and the dark palette. Written to the build folder's screenshots/.
#include <QTest>

#include <gtest/gtest.h>

#include "app/settings/snippets/snippets_pane_fixture.hpp"
#include "launcher/icons/provider_symbol_icons.hpp"
#include "platform/qt/qt_icon_theme.hpp"
#include "settings/panes/snippets/snippet_list_column.hpp"
#include "settings/panes/snippets/snippet_row.hpp"
#include "ui/settings_tokens.hpp"

namespace vesk::testing {
namespace {

class SnippetsPaneScreenshots : public SnippetsPaneTest {
 protected:
  ProviderSymbolIcons realSymbols_;
  QtIconTheme realIcons_;
};

TEST_F(SnippetsPaneScreenshots, ASnippetOpenInLightAndDark) {
  catalog_.install("org.keepassxc.KeePassXC", "KeePassXC", "keepassxc");
  auto work = collection("W", "Work",
                         {snippet("d", "date", "Today is {date}", "Today's date"),
                          snippet("s", "sig", "Best regards,\n{fill:Name}\nNorthwind Traders", "Signature"),
                          snippet("a", "addr", "12 Harbour Lane\nBristol", "Address")});
  work.snippets[2].isEnabled = false;
  work.excludedBundleIDs = {"org.keepassxc.KeePassXC"};
  auto agent = snippet("m", "meet", "Let's meet on {weekday} at {time}.", "Meeting");
  agent.pendingReview = true;
  agent.createdByAgent = true;
  agent.isEnabled = false;
  work.snippets.push_back(agent);
  auto personal = collection("P", "Personal", {snippet("e", "mail", "me@example.org")});
  personal.prefix = "";
  personal.isEnabled = false;
  model().snippetCollections.set({work, personal, collection("C", "Code")});
  model().settings.modify([](AppSettings& s) { s.snippets.autoExpand = true; });
  setTap(true);

  const SnippetsPaneServices services = snippetsServices(realSymbols_, realIcons_);
  for (auto scheme : {SettingsScheme::light, SettingsScheme::dark}) {
    PreferencesView view(model(), realSymbols_, {{PreferencesSection::snippets, snippetsPaneFactory(services)}});
    view.setSection(PreferencesSection::snippets);
    view.tokens().force(scheme);
    view.resize(1120, 740);
    view.show();
    QApplication::processEvents();
    auto* pane = static_cast<SnippetsPane*>(view.findChild<QWidget*>("snippetsPane"));
    ASSERT_NE(pane, nullptr);
    QTest::mouseClick(pane->snippetList()->rows().at(3), Qt::LeftButton);
    QApplication::processEvents();
    ASSERT_NE(pane->snippetEditor(), nullptr);
    saveScreenshot(view, scheme == SettingsScheme::dark ? "settings-snippets-dark.png" : "settings-snippets-light.png");
  }
}

}  // namespace
}  // namespace vesk::testing
