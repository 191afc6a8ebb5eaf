// The General pane: its groups and controls over the model's settings, the query-memory
// menu, the learning reset with its question, and the Accessibility row.
#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include "app/settings/pane_fixture.hpp"
#include "settings/panes/general/learning_reset.hpp"
#include "settings/panes/general/permission_row.hpp"
#include "settings/panes/general/position_control.hpp"
#include "settings/panes/general/query_memory.hpp"
#include "settings/panes/general/query_memory_menu.hpp"
#include "ui/buttons.hpp"
#include "ui/settings_form.hpp"
#include "ui/symbol_view.hpp"
#include "ui/token_label.hpp"

namespace vesk::testing {
namespace {

// Drives the General pane through its widgets and compares the result with the model's settings,
// the learned knowledge and the files on disk. The first test needs no pane and covers the mapping
// from stored seconds to a menu choice. The others show a pane over the fixture's model, then
// either click controls and read the model, or change the model and read the controls, as the two
// must follow each other. Questions are answered by a scripted confirmer, and time passes only
// when the scheduler is advanced.
TEST(GeneralPaneQueryMemory, OnlyTheFourStoredValuesHaveAChoice) {
  struct Case {
    double seconds;
    std::optional<std::size_t> choice;
  };
  // Only exact values match: 45 lies between two choices and 10.5 close to one, yet neither is
  // rounded to a neighbour.
  const Case cases[] = {{0, 0},
                        {10, 1},
                        {30, 2},
                        {300, 3},
                        {45, std::nullopt},
                        {-1, std::nullopt},
                        {10.5, std::nullopt},
                        {600, std::nullopt}};
  for (const Case& c : cases) EXPECT_EQ(queryMemoryChoice(c.seconds), c.choice) << c.seconds;
  EXPECT_EQ(kQueryMemoryChoices[3].title, "For 5 minutes");
}

// Supplies the services the pane needs, so that tests and the reset fixture below can call
// showPane() without arguments.
class GeneralPaneTest : public PaneTest {
 protected:
  // The pane as the window shows it, with every layout done.
  std::unique_ptr<GeneralPane> showPane() { return PaneTest::showPane<GeneralPane>(generalServices()); }
};

TEST_F(GeneralPaneTest, DefaultSettingsShowFiveGroupsInOrderWithTheirValues) {
  auto pane = showPane();
  const char* titles[] = {"Launcher", "Learning", "Never expand snippets in", "Updates", "Keyboard access"};
  ASSERT_EQ(pane->groups().size(), std::size(titles));
  // Starts below zero so that a first group placed at the very top, y = 0, still passes.
  int previousTop = -1;
  for (std::size_t i = 0; i < std::size(titles); ++i) {
    SettingsGroup* group = pane->groups()[i];
    auto* title = group->findChild<TokenLabel*>("groupTitle");
    ASSERT_NE(title, nullptr) << i;
    EXPECT_EQ(title->text(), titles[i]);
    // Mapped into the pane's coordinates, because a group's own y counts from its direct parent
    // and could not be compared across different parents.
    const int top = group->mapTo(pane.get(), QPoint(0, 0)).y();
    EXPECT_GT(top, previousTop) << titles[i] << " is placed below the group before it";
    previousTop = top;
  }
  EXPECT_EQ(pane->recorder()->recordButton()->text(), "Ctrl+Space");
  EXPECT_FALSE(pane->loginRow()->control()->isChecked());
  EXPECT_TRUE(pane->menuBarRow()->control()->isChecked());
  EXPECT_TRUE(pane->learningRow()->control()->isChecked());
  EXPECT_EQ(pane->queryMemoryMenu()->currentText(), "Never");
  // Measured as a fraction of the slider's range, so the check holds whatever integer steps it
  // uses; the cast to double avoids integer division, which would give 0 anywhere short of the
  // maximum.
  const QSlider* slider = pane->positionControl()->slider();
  EXPECT_NEAR(double(slider->value() - slider->minimum()) / (slider->maximum() - slider->minimum()), 0.38, 0.01)
      << "the default 0.22 sits about two fifths along from Higher";
  EXPECT_EQ(pane->excludedApps()->rows().size(), defaultExcludedBundleIDs().size());
  auto* learningFootnote = pane->groups()[1]->footnote();
  EXPECT_EQ(learningFootnote->text(),
            "Vesk ranks the results you pick for a query higher the next time you type it. "
            "Learning fades over about a month.");
}

TEST_F(GeneralPaneTest, ControlsWriteTheirSettingsFields) {
  auto pane = showPane();
  // Each click flips a default: login starts off and becomes true, while the menu bar icon and
  // learning start on and become false.
  QTest::mouseClick(pane->loginRow()->control(), Qt::LeftButton);
  EXPECT_TRUE(model().settings.get().launchAtLogin);
  QTest::mouseClick(pane->menuBarRow()->control(), Qt::LeftButton);
  EXPECT_FALSE(model().settings.get().showMenuBarIcon);
  QTest::mouseClick(pane->learningRow()->control(), Qt::LeftButton);
  EXPECT_FALSE(model().settings.get().learningEnabled);

  QueryMemoryMenu* menu = pane->queryMemoryMenu();
  menu->setFocus();
  // End moves to the last choice, index 3, which stores 300 seconds.
  QTest::keyClick(menu, Qt::Key_End);
  EXPECT_EQ(menu->currentText(), "For 5 minutes");
  EXPECT_EQ(model().settings.get().keepQuerySeconds, 300);

  // Settings changed elsewhere (the first-run window) show at once.
  model().settings.modify([](AppSettings& s) {
    // Both values differ from what the clicks above left, true and 300, so the controls pass only
    // if they followed the model.
    s.launchAtLogin = false;
    s.keepQuerySeconds = 10;
  });
  EXPECT_FALSE(pane->loginRow()->control()->isChecked());
  EXPECT_EQ(menu->currentText(), "For 10 seconds");
}

TEST_F(GeneralPaneTest, AStoredQueryMemoryWithoutAChoiceShowsNoneAndIsNeverWrittenBack) {
  // Written before the pane exists, with 45 seconds, which matches no choice, and a position that
  // puts the slider at its far end.
  put(file("settings.json"), R"({"keepQuerySeconds": 45, "verticalPosition": 0.6})");
  const std::string before = contents(file("settings.json"));
  // Counting starts before the pane is built, so a write caused by filling in its controls would
  // count as well.
  countSettingsWrites();
  auto pane = showPane();
  // An index of -1 is how a Qt combo box says that nothing is selected.
  EXPECT_EQ(pane->queryMemoryMenu()->currentIndex(), -1);
  EXPECT_EQ(pane->queryMemoryMenu()->currentText(), "");
  EXPECT_EQ(pane->positionControl()->slider()->value(), pane->positionControl()->slider()->maximum());
  // Gives a delayed save time to run; without this step a write still waiting on the scheduler
  // would go unnoticed.
  scheduler_.advance(5s);
  EXPECT_EQ(settingsWrites(), 0);
  EXPECT_EQ(model().settings.get().keepQuerySeconds, 45);
  EXPECT_EQ(model().settings.get().verticalPosition, 0.6);
  // Compares the raw text, so even saving the same values in another layout or with added fields
  // would fail.
  EXPECT_EQ(contents(file("settings.json")), before);
}

// Adds learned data to the pane tests. learnSomething() has to run before the reset is clicked, as
// it also records the file's text that the cancel test compares against.
class GeneralPaneReset : public GeneralPaneTest {
 protected:
  // Something learned, and on disk.
  void learnSomething() {
    model().knowledge().record("saf", "app:safari", scheduler_.now());
    model().saveAll();
    // In a helper a failed ASSERT returns from the helper only; the test that called it carries
    // on.
    ASSERT_FALSE(model().knowledge().snapshot().entries.empty());
    learnedFile_ = contents(file("knowledge.json"));
  }
  // Reads the file afresh instead of asking the model, so it shows what was really saved. A store
  // that loads nothing also gives an empty snapshot.
  KnowledgeBase::Snapshot onDisk() {
    JSONFileStore<KnowledgeBase::Snapshot> store("knowledge.json", folder());
    return store.load().value_or(KnowledgeBase::Snapshot{});
  }

  std::string learnedFile_;
};

TEST_F(GeneralPaneReset, AsksFirstAndCancelKeepsWhatWasLearned) {
  learnSomething();
  auto pane = showPane();
  // The answer is an index into the question's buttons, here Reset and Cancel, so 1 cancels and 0
  // in the next test resets.
  confirmer_.answer = 1;
  QTest::mouseClick(pane->resetButton(), Qt::LeftButton);
  ASSERT_EQ(confirmer_.asked.size(), 1u);
  const Question& asked = confirmer_.asked[0];
  EXPECT_EQ(asked.message, "Reset everything Vesk Launcher has learned?");
  EXPECT_EQ(asked.informative, "Results will go back to being ranked by how well they match.");
  EXPECT_EQ(asked.buttons, (std::vector<std::string>{"Reset", "Cancel"}));
  EXPECT_EQ(contents(file("knowledge.json")), learnedFile_);
  // The file alone is not enough: what is held in memory must still boost the result too.
  EXPECT_FALSE(model().knowledge().boosts("saf", scheduler_.now()).empty());

  confirmer_.answer = std::nullopt;  // closed without an answer
  QTest::mouseClick(pane->resetButton(), Qt::LeftButton);
  EXPECT_EQ(contents(file("knowledge.json")), learnedFile_);
}

TEST_F(GeneralPaneReset, ResetEmptiesTheFileBeforeTheClickReturnsEvenWithLearningOff) {
  learnSomething();
  // Turned off only after the data was recorded and saved, so there is something to reset while
  // learning is off.
  model().settings.modify([](AppSettings& s) { s.learningEnabled = false; });
  auto pane = showPane();
  confirmer_.answer = 0;
  QTest::mouseClick(pane->resetButton(), Qt::LeftButton);
  // Read straight after the click without advancing the scheduler, so a reset that only scheduled
  // a save would fail here.
  EXPECT_EQ(onDisk(), KnowledgeBase::Snapshot{});
  EXPECT_TRUE(model().knowledge().boosts("saf", scheduler_.now()).empty());
  EXPECT_FALSE(model().knowledge().isDirty()) << "the periodic save has nothing left to write";
}

// The shortcut another program holds is named under "Shortcut", in the warning colour, with
// the recorder beside it; the refusal of an earlier shortcut says nothing about the present one.
TEST_F(GeneralPaneTest, AShortcutAnotherProgramHoldsIsNamedBesideTheRecorder) {
  const KeyCombo altSpace{KeyCode::space, KeyCombo::Modifiers::option};
  model().settings.modify([&](AppSettings& s) { s.hotkey = altSpace; });
  auto pane = showPane();
  TokenLabel* detail = pane->shortcutDetail();
  EXPECT_EQ(detail->text(), "Press it anywhere to open Vesk Launcher.");

  // The refused combination equals the current shortcut, which is what turns the line into a
  // warning; the option modifier is shown as Alt.
  model().refusedHotkey.set(altSpace);
  EXPECT_EQ(detail->text(), "Another program uses Alt+Space. Choose another shortcut.");
  EXPECT_EQ(detail->shownColour(), SettingsTokens::warning());
  EXPECT_EQ(pane->recorder()->recordButton()->text(), "Alt+Space");
  EXPECT_TRUE(pane->recorder()->recordButton()->isVisible());
  EXPECT_EQ(pane->recorder()->parentWidget(), detail->parentWidget()) << "the recorder sits in the same row";
  QTest::mouseClick(pane->recorder()->recordButton(), Qt::LeftButton);
  EXPECT_TRUE(pane->recorder()->isRecording()) << "one click starts recording a new shortcut";
  QTest::mouseClick(pane->recorder()->recordButton(), Qt::LeftButton);

  // refusedHotkey still holds Alt+Space here, so the line must compare the two combinations, not
  // just test whether one was refused.
  model().settings.modify([](AppSettings& s) { s.hotkey = KeyCombo{KeyCode::k, KeyCombo::Modifiers::control}; });
  EXPECT_EQ(detail->text(), "Press it anywhere to open Vesk Launcher.") << "the new shortcut is not the refused one";
  EXPECT_NE(detail->shownColour(), SettingsTokens::warning());
  // Clearing the refusal must leave the plain text as it was.
  model().refusedHotkey.set(std::nullopt);
  EXPECT_EQ(detail->text(), "Press it anywhere to open Vesk Launcher.");
}

// Where the desktop binds the shortcut itself, the line says what it bound, or why it bound
// nothing, never that another program uses it.
TEST_F(GeneralPaneTest, ThePermissionRowFollowsTheModel) {
  // Set before the pane is built to check the row's first state; the later change to true checks
  // that a row already shown follows.
  model().accessibilityTrusted.set(false);
  auto pane = showPane();
  PermissionRow* row = pane->permissionRow();
  EXPECT_TRUE(row->warning()->isVisible());
  EXPECT_EQ(row->warning()->accessibleName(), "Not available");
  EXPECT_EQ(row->warning()->symbol(), "exclamationmark.triangle.fill");
  EXPECT_TRUE(row->notGrantedText()->isVisible());
  EXPECT_EQ(row->notGrantedText()->text(), "Snippets and pasting need an X11 session.");
  EXPECT_TRUE(row->findChildren<QAbstractButton*>().isEmpty()) << "nothing on the desktop grants it: no button";
  EXPECT_FALSE(row->grantedStatus()->isVisible());

  model().accessibilityTrusted.set(true);
  EXPECT_TRUE(row->grantedStatus()->isVisible());
  EXPECT_EQ(row->grantedStatus()->accessibleName(), "Ready");
  EXPECT_FALSE(row->notGrantedText()->isVisible());
  EXPECT_FALSE(row->warning()->isVisible());
  // Linux has no permission to grant: nothing in the row says there is one.
  for (const QLabel* label : row->findChildren<QLabel*>()) {
    // findChildren also returns hidden labels, so this covers the texts of both states, not just
    // the one now visible.
    EXPECT_FALSE(label->text().contains("Granted") || label->text().contains("Accessibility"))
        << label->text().toStdString();
  }
}

}  // namespace
}  // namespace vesk::testing
