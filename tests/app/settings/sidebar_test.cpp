// The settings sidebar: which sections a filter lets through, Return and the clear button,
// the badges and the shortcut chip that follow the model.
#include <functional>

#include <QAccessible>
#include <QApplication>
#include <QLineEdit>
#include <QPointer>
#include <QTest>

#include <gtest/gtest.h>

#include "app/settings/settings_fixture.hpp"
#include "settings/window/preferences_view.hpp"
#include "settings/window/settings_sidebar.hpp"
#include "settings/window/sidebar_nav_row.hpp"
#include "settings/window/sidebar_sections.hpp"
#include "ui/buttons.hpp"
#include "ui/tag_label.hpp"
#include "ui/token_label.hpp"

namespace vesk::testing {
namespace {

using S = PreferencesSection;
// A vector copy in the sidebar's order, so it can be compared directly with the lists that
// visibleSections and shownRows return.
const std::vector<S> kAll(kAllPreferencesSections.begin(), kAllPreferencesSections.end());

// A section is shown when its title contains the filter anywhere, once blanks at both ends are cut
// and case is ignored.
TEST(SidebarSections, TheFilterMatchesTitlesTrimmedAndWithoutRegardToCase) {
  struct Case {
    std::string filter;
    std::vector<S> shown;
  };
  // The results keep the order of the sections and are not ranked by how well they match. "s"
  // finds words that start with it as well as "AI Agents", which only ends in it. A blank inside
  // the filter counts, as in "ai ag".
  const Case cases[] = {
      {"", kAll},
      {"   ", kAll},
      {" gen ", {S::general, S::agents}},  // "AI Agents" holds "gen" too
      {"\tgener", {S::general}},
      {"s", {S::search, S::webSearches, S::snippets, S::workflows, S::agents}},
      {"APP", {S::appearance}},
      {"ai ag", {S::agents}},
      {"webSearches", {}},  // raw values are not searched
      {"launcher", {}},     // nor subtitles
      {"xyz", {}},
  };
  // The quotes in the message make filters of blanks visible when a case fails.
  for (const Case& c : cases) EXPECT_EQ(visibleSections(c.filter), c.shown) << '"' << c.filter << '"';
  // The first match is the head of the list above, which is what Return selects. With an empty
  // list there is none.
  EXPECT_EQ(firstMatch("s"), S::search);
  EXPECT_EQ(firstMatch("xyz"), std::nullopt);
}

// The count matters to the agents section alone. The clipboard's badge is a fixed word whatever
// the count, and general shows none even with 5 pending.
TEST(SidebarSections, BadgesForPendingAgentItemsAndTheClipboard) {
  EXPECT_EQ(sidebarBadge(S::agents, 12), "12");
  // Zero means no badge at all, not one that reads "0".
  EXPECT_EQ(sidebarBadge(S::agents, 0), std::nullopt);
  EXPECT_EQ(sidebarBadge(S::clipboard, 0), "New");
  EXPECT_EQ(sidebarBadge(S::clipboard, 5), "New");
  EXPECT_EQ(sidebarBadge(S::general, 5), std::nullopt);
}

class Sidebar : public SettingsTest {
 protected:
  void SetUp() override {
    // No pane factories are given. These tests look at the sidebar and at which pane object is
    // shown, not at what a pane contains.
    view_ = std::make_unique<PreferencesView>(model(), symbols_, std::map<S, PaneFactory>{});
    view_->show();
  }
  // Destroys the view while the fixture's model and symbols, which it was built from, are still
  // there.
  void TearDown() override { view_.reset(); }

  SettingsSidebar& sidebar() { return *view_->sidebar(); }
  void type(const QString& text) {
    // Without this the new text would be added to the old. Clearing also shows all rows for a
    // moment, and the keys then arrive one by one, so the filter runs for each prefix.
    sidebar().filterField()->clear();
    QTest::keyClicks(sidebar().filterField(), text);
  }
  void pressReturn() { QTest::keyClick(sidebar().filterField(), Qt::Key_Return); }
  // Collects the rows that are not hidden, walking the sections in their fixed order. An
  // expectation must list them in that order.
  std::vector<S> shownRows() {
    std::vector<S> shown;
    for (S section : kAllPreferencesSections) {
      // Asks for the row's own hidden flag, so the result depends on the filter and not on whether
      // the window is exposed.
      if (!sidebar().row(section)->isHidden()) shown.push_back(section);
    }
    return shown;
  }
  bool clearShown() { return !sidebar().clearButton()->isHidden(); }

  std::unique_ptr<PreferencesView> view_;
};

TEST_F(Sidebar, TypingFiltersTheRowsAndReturnSelectsTheFirst) {
  type(" gen ");
  EXPECT_EQ(shownRows(), (std::vector<S>{S::general, S::agents}));
  // About does not match the filter, so its row is hidden. Return has to pick the first row shown
  // and not stay with the current section.
  view_->setSection(S::about);
  pressReturn();
  EXPECT_EQ(view_->section(), S::general);
  // The blanks are ignored only for matching. The filter text itself is kept as typed.
  EXPECT_EQ(view_->filter(), " gen ") << "the filter stays";

  type("s");
  EXPECT_EQ(shownRows(), (std::vector<S>{S::search, S::webSearches, S::snippets, S::workflows, S::agents}));
  pressReturn();
  EXPECT_EQ(view_->section(), S::search);

  type("APP");
  EXPECT_EQ(shownRows(), std::vector<S>{S::appearance});
  EXPECT_TRUE(sidebar().noResults()->isHidden());
}

TEST_F(Sidebar, AFilterThatMatchesNothingSaysNoResultsAndReturnDoesNothing) {
  view_->setSection(S::clipboard);
  // Remembered to check further down that the very same pane object stays, not an equal one built
  // again.
  QWidget* pane = view_->pane();
  type("xyz");
  EXPECT_TRUE(shownRows().empty());
  EXPECT_FALSE(sidebar().noResults()->isHidden());
  EXPECT_EQ(sidebar().noResults()->text(), "No Results");
  // With no first match there is nothing to select, so the section must remain the clipboard.
  pressReturn();
  EXPECT_EQ(view_->section(), S::clipboard);
  EXPECT_EQ(view_->pane(), pane) << "the hidden section's pane stays on screen";
}

TEST_F(Sidebar, TheClearButtonShowsForAnyTextAndEmptiesTheFilter) {
  EXPECT_FALSE(clearShown());
  // Blanks match like an empty filter, so all rows stay, yet the field is not empty and the clear
  // button must offer to empty it.
  type("   ");
  EXPECT_EQ(shownRows(), kAll);
  EXPECT_TRUE(clearShown());
  EXPECT_EQ(sidebar().clearButton()->accessibleName(), "Clear search");
  type("gen");
  // "gen" hides this section's row. Bringing the rows back must not move the selection to one that
  // was visible.
  view_->setSection(S::webSearches);
  QTest::mouseClick(sidebar().clearButton(), Qt::LeftButton);
  EXPECT_EQ(view_->filter(), "");
  EXPECT_EQ(sidebar().filterField()->text(), "");
  EXPECT_EQ(shownRows(), kAll);
  EXPECT_FALSE(clearShown());
  EXPECT_EQ(view_->section(), S::webSearches) << "clearing leaves the selection";
}

TEST_F(Sidebar, ClickingARowSelectsItsSectionAndOnlyThatRowLooksSelected) {
  QTest::mouseClick(sidebar().row(S::workflows), Qt::LeftButton, {}, QPoint(150, 16));
  EXPECT_EQ(view_->section(), S::workflows);
  // Checks the other rows too, so a row that stayed selected from before would be caught.
  for (S section : kAllPreferencesSections) {
    EXPECT_EQ(sidebar().row(section)->isSelected(), section == S::workflows) << rawValue(section);
  }
  // A control that toggles would switch itself off at the second click. A row has to stay
  // selected.
  QTest::mouseClick(sidebar().row(S::workflows), Qt::LeftButton, {}, QPoint(150, 16));
  EXPECT_TRUE(sidebar().row(S::workflows)->isSelected()) << "clicking the selected row changes nothing";
  EXPECT_EQ(sidebar().row(S::agents)->accessibleName(), "AI Agents");
  // Each row shows its section's symbol.
  view_->grab();
  // Grabbing the view paints the rows at once, and symbols_ writes down the names it is asked for
  // while that happens. Without the grab the list could still be empty.
  for (const char* name : {"gearshape", "sparkles", "list.clipboard", "magnifyingglass"}) {
    EXPECT_NE(std::find(symbols_.asked.begin(), symbols_.asked.end(), name), symbols_.asked.end()) << name;
  }
}

// A screen reader's press (or toggle, which some send for a selectable item), Space and a
// click all switch the pane; the row of the shown pane is the one selected row, also to the
// accessibility bus.
TEST_F(Sidebar, EveryWayOfPressingARowSwitchesThePaneAndLeavesOneRowSelected) {
  // The row presents itself as a page tab that offers press and does not list toggle. The
  // assertions come first because the steps after them use the interface pointers.
  const auto press = [](SidebarNavRow* row) {
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(row);
    ASSERT_NE(accessible, nullptr);
    ASSERT_NE(accessible->actionInterface(), nullptr);
    EXPECT_EQ(accessible->role(), QAccessible::PageTab);
    EXPECT_TRUE(accessible->actionInterface()->actionNames().contains(QAccessibleActionInterface::pressAction()));
    EXPECT_FALSE(accessible->actionInterface()->actionNames().contains(QAccessibleActionInterface::toggleAction()));
    accessible->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
  };
  // Toggle is sent although the row does not list it. It must select like a press and not flip the
  // row off.
  const auto toggle = [](SidebarNavRow* row) {
    QAccessible::queryAccessibleInterface(row)->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
  };
  const auto space = [](SidebarNavRow* row) { QTest::keyClick(row, Qt::Key_Space); };
  const auto click = [](SidebarNavRow* row) { QTest::mouseClick(row, Qt::LeftButton, {}, QPoint(150, 16)); };
  // The order is part of the test. The second case presses the row that is already selected, which
  // must neither deselect it nor replace the pane. The last one returns to a section after a click
  // elsewhere, so a press still works then.
  const struct {
    const char* how;
    std::function<void(SidebarNavRow*)> press;
    S section;
  } cases[] = {{"accessible press", press, S::snippets},
               {"accessible press again", press, S::snippets},
               {"accessible toggle", toggle, S::about},
               {"Space", space, S::clipboard},
               {"click", click, S::agents},
               {"accessible press after a click", press, S::general}};
  for (const auto& c : cases) {
    // A QPointer turns null when its widget is destroyed, which tells a replaced pane from one
    // that was kept.
    const QPointer<QWidget> before = view_->pane();
    // Worked out before the press, since the press changes the section. For the repeated snippets
    // case it is false, so the old pane must still exist.
    const bool switches = view_->section() != c.section;
    c.press(sidebar().row(c.section));
    EXPECT_EQ(view_->section(), c.section) << c.how;
    EXPECT_EQ(before.isNull(), switches) << c.how << ": the pane shown before goes";
    for (S section : kAllPreferencesSections) {
      SidebarNavRow* row = sidebar().row(section);
      EXPECT_EQ(row->isSelected(), section == c.section) << c.how << ' ' << rawValue(section);
      // The accessible state is compared as well as isSelected, because a screen reader sees only
      // the former and the two could drift apart.
      EXPECT_EQ(QAccessible::queryAccessibleInterface(row)->state().selected, section == c.section)
          << c.how << ' ' << rawValue(section);
    }
  }
}

TEST_F(Sidebar, BadgesAndTheShortcutChipFollowTheModel) {
  // A row without a badge gives a null pointer, reported here as an empty text.
  auto badgeText = [&](S section) -> std::string {
    NavBadge* badge = sidebar().row(section)->badge();
    return badge ? badge->text().toStdString() : "";
  };
  EXPECT_EQ(badgeText(S::agents), "");
  EXPECT_EQ(badgeText(S::clipboard), "New");
  EXPECT_EQ(badgeText(S::general), "");

  std::vector<Workflow> pending(12);
  for (std::size_t i = 0; i < pending.size(); ++i) {
    pending[i].id = "agent-" + std::to_string(i);
    pending[i].name = "Agent workflow";
    pending[i].pendingReview = true;
  }
  // Publishing the list is enough: the badge is read on the next line with no event processing
  // between, so it must update within the call.
  model().workflows.set(pending);
  EXPECT_EQ(badgeText(S::agents), "12");
  // An emptied list takes the badge away again.
  model().workflows.set({});
  EXPECT_EQ(badgeText(S::agents), "");

  EXPECT_EQ(sidebar().shortcutChip()->text(), "Ctrl+Space");
  // The chip shows only the keys. The widget around it carries the full name for a screen reader,
  // so both have to change with the setting.
  EXPECT_EQ(sidebar().shortcutChip()->parentWidget()->accessibleName(), "Launcher shortcut Ctrl+Space");
  // Key code 40 is K, and the stored control modifier is written as Super, while the stored
  // command modifier is the one written as Ctrl.
  model().settings.modify([](AppSettings& s) { s.hotkey = KeyCombo{40, KeyCombo::Modifiers::control}; });
  EXPECT_EQ(sidebar().shortcutChip()->text(), "Super+K");
  // The label is looked up by its object name, so renaming it in the sidebar means changing it
  // here too.
  EXPECT_EQ(view_->findChild<TokenLabel*>("footerName")->toolTip(), "Version 1.0");
}

}  // namespace
}  // namespace vesk::testing
