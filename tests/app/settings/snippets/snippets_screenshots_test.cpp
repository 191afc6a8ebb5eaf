// Screenshots for review: the Snippets pane in the settings window with a snippet open, and
// with agents' snippets whose long names differ only late, in the light and the dark palette.
// Written to the build folder's screenshots/.
#include <map>
#include <memory>
#include <set>

#include <QTest>

#include <gtest/gtest.h>

#include "app/settings/snippets/snippets_pane_fixture.hpp"
#include "launcher/icons/provider_symbol_icons.hpp"
#include "platform/qt/qt_icon_theme.hpp"
#include "settings/panes/snippets/collection_row.hpp"
#include "settings/panes/snippets/collections_column.hpp"
#include "settings/panes/snippets/snippet_list_column.hpp"
#include "settings/panes/snippets/snippet_row.hpp"
#include "settings/panes/snippets/snippet_title_line.hpp"
#include "ui/review.hpp"
#include "ui/settings_tokens.hpp"
#include "ui/tag_label.hpp"
#include "ui/token_label.hpp"

namespace vesk::testing {
namespace {

// Opens the pane inside the whole settings window instead of alone, so that pictures and measured
// widths are those of the real layout. Data, tap and services still come from SnippetsPaneTest; a
// test fills the model first and then opens one window for each palette.
class SnippetsPaneScreenshots : public SnippetsPaneTest {
 protected:
  // The settings window, drawn on Snippets in `scheme` at `size`.
  std::unique_ptr<PreferencesView> openOnSnippets(const SnippetsPaneServices& services, SettingsScheme scheme,
                                                  QSize size = PreferencesView::kInitialSize) {
    // The map has a factory for the Snippets section alone, the one section these tests open.
    auto view = std::make_unique<PreferencesView>(
        model(), realSymbols_,
        std::map<PreferencesSection, PaneFactory>{{PreferencesSection::snippets, snippetsPaneFactory(services)}});
    view->setSection(PreferencesSection::snippets);
    // The palette is forced, so the pictures do not depend on the desktop's own light or dark
    // setting. Palette and size are set before show(), and the events run afterwards let the
    // layout settle before anything is clicked or measured.
    view->tokens().force(scheme);
    view->resize(size);
    view->show();
    QApplication::processEvents();
    return view;
  }

  // Used in place of the base fixture's symbols_ and icons_. As members they outlive the windows,
  // which are local to the test bodies.
  ProviderSymbolIcons realSymbols_;
  QtIconTheme realIcons_;
};

TEST_F(SnippetsPaneScreenshots, ASnippetOpenInLightAndDark) {
  // The same id is excluded in the Work collection below, so the catalog has a name and an icon
  // for that entry.
  catalog_.install("org.keepassxc.KeePassXC", "KeePassXC", "keepassxc");
  auto work = collection("W", "Work",
                         {snippet("d", "date", "Today is {date}", "Today's date"),
                          snippet("s", "sig", "Best regards,\n{fill:Name}\nNorthwind Traders", "Signature"),
                          snippet("a", "addr", "12 Harbour Lane\nBristol", "Address")});
  // The collections mix the states a row can be in: enabled, switched off, waiting for review, and
  // a whole collection switched off with an empty prefix.
  work.snippets[2].isEnabled = false;
  work.excludedBundleIDs = {"org.keepassxc.KeePassXC"};
  auto agent = snippet("m", "meet", "Let's meet on {weekday} at {time}.", "Meeting");
  agent.pendingReview = true;
  agent.createdByAgent = true;
  agent.isEnabled = false;
  // Appended after the three snippets above, so it becomes row 3, the one clicked below.
  work.snippets.push_back(agent);
  auto personal = collection("P", "Personal", {snippet("e", "mail", "me@example.org")});
  personal.prefix = "";
  personal.isEnabled = false;
  model().snippetCollections.set({work, personal, collection("C", "Code")});
  model().settings.modify([](AppSettings& s) { s.snippets.autoExpand = true; });
  setTap(true);

  const SnippetsPaneServices services = snippetsServices(realSymbols_, realIcons_);
  for (auto scheme : {SettingsScheme::light, SettingsScheme::dark}) {
    const auto window = openOnSnippets(services, scheme, QSize(1120, 740));
    PreferencesView& view = *window;
    // The cast is not checked at run time, so the object name "snippetsPane" has to belong to a
    // SnippetsPane. A failed search stays null through the cast and is caught by the ASSERT.
    auto* pane = static_cast<SnippetsPane*>(view.findChild<QWidget*>("snippetsPane"));
    ASSERT_NE(pane, nullptr);
    QTest::mouseClick(pane->snippetList()->rows().at(3), Qt::LeftButton);
    QApplication::processEvents();
    ASSERT_NE(pane->snippetEditor(), nullptr);
    saveScreenshot(view, scheme == SettingsScheme::dark ? "settings-snippets-dark.png" : "settings-snippets-light.png");
  }
}

// Agents name their snippets alike: in the list at its own width the names stay tellable
// apart beside the review badge and the trigger, cut in the middle where they must be, and
// whole in the tooltip and to a screen reader.
TEST_F(SnippetsPaneScreenshots, AgentSnippetsWithNamesThatDifferLateStayTellableApart) {
  // The first four names differ in their last character alone, and the two reports differ in the
  // middle, at "weekly" and "yearly". A cut at the end would make the first four look the same.
  // "Race 1" is the short one beside them.
  const std::vector<std::pair<std::string, std::string>> names = {
      {"Race 0 snippet from agent 1", "race0a"},
      {"Race 0 snippet from agent 2", "race0b"},
      {"Race 0 snippet from agent 3", "race0c"},
      {"Race 0 snippet from agent 4", "race0d"},
      {"Agent Added Greeting (formal)", "greetf"},
      {"Agent Added Greeting (casual)", "greetc"},
      {"From AI Assistant: weekly report", "weekly"},
      {"From AI Assistant: yearly report", "yearly"},
      {"Race 1", "r1"},
  };
  auto agents = collection("A", "From agents");
  for (const auto& [name, keyword] : names) {
    // The keyword doubles as the snippet's id, so the keywords in the table have to be unique.
    agents.snippets.push_back(snippet(keyword, keyword, "Text of " + name, name));
    agents.snippets.back().pendingReview = true;
    agents.snippets.back().createdByAgent = true;
    agents.snippets.back().isEnabled = false;
  }
  model().snippetCollections.set({agents});

  const SnippetsPaneServices services = snippetsServices(realSymbols_, realIcons_);
  for (auto scheme : {SettingsScheme::light, SettingsScheme::dark}) {
    // No size is given, so the window opens at kInitialSize and the list has the width a user
    // first sees.
    const auto window = openOnSnippets(services, scheme);
    PreferencesView& view = *window;
    auto* pane = static_cast<SnippetsPane*>(view.findChild<QWidget*>("snippetsPane"));
    ASSERT_NE(pane, nullptr);
    const auto& rows = pane->snippetList()->rows();
    // The loop pairs rows[i] with names[i], so both need the same length and order.
    ASSERT_EQ(rows.size(), names.size());
    std::set<QString> shown;
    for (std::size_t i = 0; i < rows.size(); ++i) {
      const SnippetTitleLine& line = *rows[i]->firstLine();
      const QString name = QString::fromStdString(names[i].first);
      const QString visible = line.name()->shownText();
      shown.insert(visible);
      EXPECT_EQ(line.name()->text(), name) << "read whole by a screen reader";
      // shownText() is what is drawn and text() the whole name; when they differ the name was cut,
      // and the tooltip has to begin with it, alone or followed by further lines.
      if (visible != name) {
        EXPECT_TRUE(line.toolTip().startsWith(name + "\n") || line.toolTip() == name) << visible.toStdString();
      }
      // Nothing overlaps: name, badge, pill, in that order.
      EXPECT_LT(line.name()->geometry().right(), line.badge()->geometry().left()) << visible.toStdString();
      // The trigger is left out when the line is too narrow for it, and then it has no place to
      // compare.
      if (line.trigger()->isVisible()) {
        EXPECT_LT(line.badge()->geometry().right(), line.trigger()->geometry().left()) << visible.toStdString();
      }
      EXPECT_LE(line.geometry().right(), rows[i]->contentsRect().right());
    }
    // The set drops duplicates, so two names cut to the same text would leave it smaller than the
    // table.
    EXPECT_EQ(shown.size(), names.size()) << "every name reads differently";
    saveScreenshot(view, scheme == SettingsScheme::dark ? "settings-snippets-agent-names-dark.png"
                                                        : "settings-snippets-agent-names-light.png");
  }
}

// Collections named alike ("From AI Agents" beside "From AI Assistant") read apart in the
// column, cut in the middle where they must be, and whole in the tooltip and to a screen
// reader.
TEST_F(SnippetsPaneScreenshots, CollectionNamesThatBeginAlikeReadApart) {
  const std::vector<std::string> names = {"From AI Agents", "From AI Assistant", "From Alfred (imported 2024)", "Work",
                                          "Customer support replies"};
  std::vector<SnippetCollection> collections;
  for (std::size_t i = 0; i < names.size(); ++i) {
    collections.push_back(collection("C" + std::to_string(i), names[i],
                                     {snippet("k" + std::to_string(i), "kw" + std::to_string(i), "Text")}));
    // The first collection alone has a prefix, so the column is drawn with and without one.
    collections.back().prefix = i == 0 ? ";" : "";
  }
  model().snippetCollections.set(collections);

  const SnippetsPaneServices services = snippetsServices(realSymbols_, realIcons_);
  for (auto scheme : {SettingsScheme::light, SettingsScheme::dark}) {
    const auto window = openOnSnippets(services, scheme);
    PreferencesView& view = *window;
    auto* column = static_cast<CollectionsColumn*>(view.findChild<QWidget*>("collectionsColumn"));
    ASSERT_NE(column, nullptr);
    ASSERT_EQ(column->rows().size(), names.size());
    std::set<QString> shown;
    for (std::size_t i = 0; i < names.size(); ++i) {
      const CollectionRow& row = *column->rows()[i];
      const QString name = QString::fromStdString(names[i]);
      const QString visible = row.name()->shownText();
      shown.insert(visible);
      EXPECT_EQ(row.accessibleName(), name);
      EXPECT_TRUE(row.toolTip().startsWith(name + "\n")) << row.toolTip().toStdString();
      // A cut keeps both ends of the name.
      if (visible != name) {
        // U+2026 is the ellipsis. For "From AI Assistant" a cut has to begin with F, end with t
        // and have the ellipsis in it.
        EXPECT_TRUE(visible.contains(QChar(0x2026))) << visible.toStdString();
        EXPECT_EQ(visible.front(), name.front()) << visible.toStdString();
        EXPECT_EQ(visible.back(), name.back()) << visible.toStdString();
      }
    }
    EXPECT_EQ(column->rows()[0]->name()->shownText(), "From AI Agents") << "the column leaves room for it whole";
    EXPECT_EQ(shown.size(), names.size()) << "every name reads differently";
    // The picture is of the column alone, not of the window around it.
    saveScreenshot(*column, scheme == SettingsScheme::dark ? "settings-snippet-collections-dark.png"
                                                           : "settings-snippet-collections-light.png");
  }
}

}  // namespace
}  // namespace vesk::testing
