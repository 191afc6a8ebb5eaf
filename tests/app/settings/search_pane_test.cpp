// The Search pane: its groups over the model's search settings, the file-type chips and how
// they write, the folder navigation switches, the folder lists' empty texts, the indexer's
// footnote and the steppers' ranges.
#include <QTest>

#include <gtest/gtest.h>

#include "app/settings/pane_fixture.hpp"
#include "settings/panes/search/file_category_choice.hpp"
#include "settings/panes/search/file_types_row.hpp"
#include "settings/panes/search/prefix_reference.hpp"
#include "ui/buttons.hpp"
#include "ui/chip_toggle.hpp"
#include "ui/list_rows.hpp"
#include "ui/settings_form.hpp"
#include "ui/token_label.hpp"
#include "ui/vesk_stepper.hpp"

namespace vesk::testing {
namespace {

using Categories = std::vector<FileCategory>;
using enum FileCategory;

// Exercises the search settings from two sides: choosingCategory() is called directly on lists,
// and the rest goes through a shown SearchPane whose controls are clicked. The pane tests put the
// model into the state they need, show the pane, click, and then read the model back through
// search(). Some also change the model while the pane is open, to see that its controls and texts
// follow. Where saving matters, the scheduler is advanced by hand before the settings file is
// compared.
TEST(SearchPaneCategories, AChipWritesTheListBackInDeclarationOrderEachOnce) {
  struct Case {
    const char* what;
    Categories stored;
    FileCategory chip;
    bool on;
    Categories expected;
  };
  // The result is rebuilt in the enum's order and not patched in place. Adding code to {other,
  // images, documents, images} gives {documents, images, code, other}: the second images is gone
  // and other has moved to the end. Switching off removes every copy, so {media, media, archives}
  // without media is {archives}.
  const Case cases[] = {
      {"on, into an empty list", {}, images, true, {images}},
      {"on, before a later one", {images}, folders, true, {folders, images}},
      {"off", {folders, images}, folders, false, {images}},
      {"the last one off", {pdfs}, pdfs, false, {}},
      {"duplicates and disorder", {other, images, documents, images}, code, true, {documents, images, code, other}},
      {"off takes out every copy", {media, media, archives}, media, false, {archives}},
      {"on again changes nothing but the order", {archives, folders}, folders, true, {folders, archives}},
  };
  for (const Case& c : cases) EXPECT_EQ(choosingCategory(c.stored, c.chip, c.on), c.expected) << c.what;
}

// Shows the pane over the fixture's model. A test that needs particular stored values changes the
// model before it calls show(), so that the pane is built from them.
class SearchPaneTest : public PaneTest {
 protected:
  std::unique_ptr<SearchPane> show() { return showPane<SearchPane>(searchServices()); }
  static ChipToggle* chip(SearchPane& pane, FileCategory category) {
    // The enum's value serves as the index, so this holds only while the chips stand in
    // declaration order; the list of chip titles in the first pane test pins that order. at()
    // throws on a category without a chip, where [] would read past the end.
    return pane.fileTypes()->chips().at(static_cast<std::size_t>(category));
  }
  // Reads the model anew on each call, so an expectation after a click sees what the click stored.
  const SearchSettings& search() { return model().settings->search; }
};

TEST_F(SearchPaneTest, ShowsItsGroupsInOrderWithTheReferenceLastAndEveryControlWritesItsField) {
  auto pane = show();
  std::vector<QString> shown;
  // Every group needs a title label with this object name: findChild() returns null when there is
  // none, and the result is used at once.
  for (SettingsGroup* group : pane->groups()) shown.push_back(group->findChild<TokenLabel*>("groupTitle")->text());
  EXPECT_EQ(shown, (std::vector<QString>{"Results", "Folder navigation", "File types", "Search files in",
                                         "Never show files in", "Application folders"}));
  // mapTo() brings both positions into the pane's coordinates; each widget's own geometry is
  // relative to its parent and could not be compared.
  EXPECT_GT(pane->prefixReference()->mapTo(pane.get(), QPoint()).y(),
            pane->groups().back()->mapTo(pane.get(), QPoint()).y());
  EXPECT_EQ(
      pane->groups()[1]->footnote()->text(),
      QString::fromUtf8("Tab or Ctrl+\u2193 opens the selected folder; Backspace after a slash or Ctrl+\u2191 goes "
                        "up a level. Enter opens, Ctrl+Enter shows it in its folder."));

  // The member pointer ties a label to the one field its switch must write, so two switches wired
  // to each other's fields would be caught.
  struct Switch {
    const char* label;
    bool SearchSettings::*field;
  };
  const Switch switches[] = {{"Applications", &SearchSettings::includeApplications},
                             {"Desktop settings", &SearchSettings::includeSystemSettings},
                             {"System commands", &SearchSettings::includeSystemCommands},
                             {"Calculator and unit conversion", &SearchSettings::includeCalculator},
                             {"Files and folders in the default results", &SearchSettings::includeFiles}};
  // Stops the test here on a wrong count, because the loop below indexes the rows by the table's
  // size.
  ASSERT_EQ(pane->resultSwitches().size(), std::size(switches));
  for (std::size_t i = 0; i < std::size(switches); ++i) {
    SwitchRow* row = pane->resultSwitches()[i];
    EXPECT_EQ(row->label()->text(), switches[i].label);
    // All five fields start on, so a single click has to leave each of them false.
    EXPECT_TRUE(row->control()->isChecked()) << switches[i].label;
    QTest::mouseClick(row->control(), Qt::LeftButton);
    EXPECT_FALSE(search().*switches[i].field) << switches[i].label;
  }
  EXPECT_EQ(pane->resultSwitches()[2]->detail()->text(), QString::fromUtf8("Lock, Sleep, Empty Trash\u2026"));

  std::vector<QString> chipTitles;
  // The accessible name is the bare title; the text a chip shows also carries a check mark while
  // it is on.
  for (ChipToggle* chip : pane->fileTypes()->chips()) chipTitles.push_back(chip->accessibleName());
  EXPECT_EQ(chipTitles, (std::vector<QString>{"Folders", "Documents", "Images", "PDFs", "Source code & text",
                                              "Audio & video", "Archives & disk images", "Everything else"}));
}

TEST_F(SearchPaneTest, ChipsStoreCategoriesInDeclarationOrderWhateverTheClickOrder) {
  model().settings.modify([](AppSettings& s) { s.search.fileCategories = {}; });
  auto pane = show();
  // Images is clicked before folders, the reverse of the order in which the two must be stored.
  QTest::mouseClick(chip(*pane, images), Qt::LeftButton);
  QTest::mouseClick(chip(*pane, folders), Qt::LeftButton);
  EXPECT_EQ(search().fileCategories, (Categories{folders, images}));
  EXPECT_TRUE(chip(*pane, folders)->isChecked());

  QTest::mouseClick(chip(*pane, images), Qt::LeftButton);
  QTest::mouseClick(chip(*pane, folders), Qt::LeftButton);
  EXPECT_EQ(search().fileCategories, Categories{}) << "no minimum is enforced";
  for (ChipToggle* each : pane->fileTypes()->chips()) EXPECT_FALSE(each->isChecked());
}

TEST_F(SearchPaneTest, AStoredListWithDuplicatesShowsItsChipsAndStaysAsWrittenUntilAChipIsClicked) {
  put(file("settings.json"), R"({"search": {"fileCategories": ["images", "folders", "images"]}})");
  const std::string before = contents(file("settings.json"));
  // Counting begins before the pane is shown, so a write caused by merely showing the untidy list
  // would be noticed.
  countSettingsWrites();
  auto pane = show();
  for (FileCategory category : kAllFileCategories) {
    EXPECT_EQ(chip(*pane, category)->isChecked(), category == images || category == folders) << rawValue(category);
  }
  // Gives a delayed save the time to run; without this step a count of zero would prove little.
  scheduler_.advance(5s);
  EXPECT_EQ(settingsWrites(), 0);
  EXPECT_EQ(contents(file("settings.json")), before);

  // The first click tidies the whole list: images was stored twice and after folders' place, and
  // the result is folders, images, pdfs, each once.
  QTest::mouseClick(chip(*pane, pdfs), Qt::LeftButton);
  EXPECT_EQ(search().fileCategories, (Categories{folders, images, pdfs}));
  scheduler_.advance(5s);
  EXPECT_NE(contents(file("settings.json")), before);
}

TEST_F(SearchPaneTest, WithNavigationOffTheHiddenFilesSwitchIsDisabledAndKeepsItsValue) {
  model().settings.modify([](AppSettings& s) {
    s.search.fileNavigation = false;
    s.search.showHiddenFiles = true;
  });
  auto pane = show();
  VeskSwitch* hidden = pane->hiddenFilesRow()->control();
  EXPECT_FALSE(hidden->isEnabled());
  EXPECT_TRUE(hidden->isChecked()) << "shows the stored value";
  // This click lands on a disabled switch and must leave the field true, so the choice is still
  // there once navigation is back on.
  QTest::mouseClick(hidden, Qt::LeftButton);
  EXPECT_TRUE(search().showHiddenFiles);

  QTest::mouseClick(pane->navigationRow()->control(), Qt::LeftButton);
  EXPECT_TRUE(search().fileNavigation);
  // The pointer was taken before navigation was switched on, so the same widget has to change;
  // rebuilding the pane would not count.
  EXPECT_TRUE(hidden->isEnabled()) << "at once";
  QTest::mouseClick(hidden, Qt::LeftButton);
  EXPECT_FALSE(search().showHiddenFiles);
}

TEST_F(SearchPaneTest, EmptyFolderListsShowTheirOwnTextsAndAnEmptySearchListIsAccepted) {
  model().settings.modify([](AppSettings& s) {
    s.search.fileScopes = {};
    s.search.excludedPaths = {};
    s.search.applicationFolders = {};
  });
  auto pane = show();
  const std::pair<PathListEditor*, const char*> lists[] = {{pane->fileScopes(), "Add at least one folder."},
                                                           {pane->excludedPaths(), "Nothing excluded."},
                                                           {pane->applicationFolders(), "No application folders."}};
  for (auto [editor, text] : lists) {
    EXPECT_EQ(editor->emptyText()->text(), text);
    EXPECT_TRUE(editor->emptyRow()->isVisible()) << text;
    EXPECT_TRUE(editor->rows().empty()) << text;
  }

  // Each list edits its own field.
  picker_.chosen = {"/srv/a"};
  // picker_ answers with /srv/a in place of a folder dialog. Only the excluded list may receive
  // it; the other two were emptied above, so a path in either would show crossed wiring.
  QTest::mouseClick(pane->excludedPaths()->addRow()->button(), Qt::LeftButton);
  EXPECT_EQ(search().excludedPaths, (std::vector<std::string>{"/srv/a"}));
  EXPECT_TRUE(search().fileScopes.empty());
  EXPECT_TRUE(search().applicationFolders.empty());
}

TEST_F(SearchPaneTest, TheApplicationFoldersFootnoteFollowsTheIndexersCount) {
  model().indexedApplicationCount.set(0);
  auto pane = show();
  TokenLabel* footnote = pane->groups().back()->footnote();
  EXPECT_EQ(footnote->text(), "0 apps indexed. Folders are watched, so new apps appear automatically.");
  // The first count was set before the pane existed and this one while it is open, which covers
  // both the initial text and its updates.
  model().indexedApplicationCount.set(12345);
  EXPECT_EQ(footnote->text(), "12345 apps indexed. Folders are watched, so new apps appear automatically.")
      << "while shown, without grouping";
}

TEST_F(SearchPaneTest, TheSteppersKeepTheirRanges) {
  auto pane = show();
  EXPECT_EQ(pane->maxResultsStepper()->valueText(), "9");
  EXPECT_EQ(pane->fileLimitStepper()->valueText(), "3");
  struct Case {
    std::int64_t SearchSettings::*field;
    VeskStepper* stepper;
    std::int64_t from;
    bool plus;
    std::int64_t expected;
  };
  // Each range is tried at its ends: results stay within 3 to 20, files within 0 to 3. A step
  // beyond an end leaves the value as it is, so plus at 20 gives 20, while plus at 3 gives 4.
  const Case cases[] = {
      {&SearchSettings::maxResults, pane->maxResultsStepper(), 20, true, 20},
      {&SearchSettings::maxResults, pane->maxResultsStepper(), 3, false, 3},
      {&SearchSettings::maxResults, pane->maxResultsStepper(), 3, true, 4},
      {&SearchSettings::fileResultLimit, pane->fileLimitStepper(), 3, true, 3},
      {&SearchSettings::fileResultLimit, pane->fileLimitStepper(), 0, false, 0},
      {&SearchSettings::fileResultLimit, pane->fileLimitStepper(), 1, false, 0},
  };
  for (const Case& c : cases) {
    // One pane serves all the cases, so the stepper must pick up a value set from elsewhere before
    // the click steps from it.
    model().settings.modify([&](AppSettings& s) { s.search.*c.field = c.from; });
    QTest::mouseClick(c.plus ? c.stepper->plusButton() : c.stepper->minusButton(), Qt::LeftButton);
    EXPECT_EQ(search().*c.field, c.expected) << c.stepper->accessibleName().toStdString() << " from " << c.from;
  }
  EXPECT_EQ(pane->maxResultsStepper()->accessibleName(), "Show up to");
  EXPECT_EQ(pane->fileLimitStepper()->accessibleName(), "Files in the default results");
}

}  // namespace
}  // namespace vesk::testing
