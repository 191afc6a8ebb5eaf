// The Appearance pane: the gallery's actions over the custom themes and the active theme id,
// its texts and columns, and the pane widget opening, replacing and closing the editor.
#include <QApplication>
#include <QMenu>
#include <QScrollArea>
#include <QTest>

#include <gtest/gtest.h>

#include "app/settings/pane_fixture.hpp"
#include "content/theme_built_ins.hpp"
#include "platform/testing/counting_launcher_shower.hpp"
#include "platform/testing/scripted_color_picker.hpp"
#include "settings/panes/appearance/appearance_pane.hpp"
#include "settings/panes/appearance/editor/theme_editor.hpp"
#include "settings/panes/appearance/gallery/gallery_columns.hpp"
#include "settings/panes/appearance/gallery/theme_card.hpp"
#include "support/uuid_form.hpp"
#include "ui/buttons.hpp"
#include "ui/pane_header.hpp"
#include "ui/plain_text_field.hpp"
#include "ui/token_label.hpp"

namespace vesk::testing {
namespace {

// Tests the gallery's texts and measurements, then its actions, and finally the whole pane. The
// actions work on two plain values: the pane state, which holds the id being edited, and the theme
// choice, which holds the custom themes and the active id. The pane tests run the same actions
// through clicks and menus and read the outcome from the model and the widgets. Themes made by
// custom() use one string as both name and id, so a test can address them by letter.
Theme custom(const std::string& id, ThemeMaterial material = ThemeMaterial::vibrancy) {
  Theme theme = BuiltInThemes::frost().duplicate(id);
  theme.id = id;
  theme.material = material;
  return theme;
}

TEST(AppearancePaneTexts, SummaryMaterialLabelsMenusAndColumns) {
  // With no custom themes the second part is left out rather than shown as a zero.
  EXPECT_EQ(gallerySummary(0), "8 built-in themes");
  EXPECT_EQ(gallerySummary(2), "8 built-in themes \u00B7 2 custom");
  EXPECT_EQ(materialLabel(BuiltInThemes::crystal()), "Clear Glass");
  EXPECT_EQ(materialLabel(custom("A")), "Custom \u00B7 Blur");
  EXPECT_EQ(customizeTitle(false), "Customize\u2026");
  EXPECT_EQ(customizeTitle(true), "Editing\u2026");

  // Editing and deleting are offered for custom themes only; a built-in theme can be changed only
  // by way of a copy.
  EXPECT_EQ(cardMenuItems(BuiltInThemes::paper()),
            (std::vector<CardMenuItem>{{"Use Theme", CardAction::use},
                                       {"Duplicate and Edit", CardAction::duplicateAndEdit}}));
  EXPECT_EQ(cardMenuItems(custom("A")), (std::vector<CardMenuItem>{{"Use Theme", CardAction::use},
                                                                   {"Duplicate and Edit", CardAction::duplicateAndEdit},
                                                                   {"Edit", CardAction::edit},
                                                                   {"Delete", CardAction::remove, true}}));

  // A column needs at least 210 and columns stand 18 apart. At 438 two fit exactly, (438 - 18) / 2
  // = 210, while 437 would give 209.5 and so stays at one. At 700 three columns share what two
  // gaps leave. A single column may be narrower than 210, as at 150.
  const std::pair<double, GalleryColumns> columns[] = {
      {0, {1, 0}}, {150, {1, 150}}, {437, {1, 437}}, {438, {2, 210}}, {700, {3, (700 - 36) / 3.0}}};
  for (const auto& [width, expected] : columns) EXPECT_EQ(galleryColumns(width), expected) << width;
}

TEST(AppearancePaneTexts, ACardsNameGoesBeforeItsMaterialLabelOnTheCaptionLine) {
  struct Case {
    const char* name;
    double caption, check, nameWidth, materialWidth;
    CaptionWidths expected;
  };
  // The check mark's width and a gap of 10 come off the caption first. In the second case 206 - 19
  // - 10 - 120 leaves 57 for the label. In the third the label is held at its least width of 40,
  // so the name gets 206 - 19 - 10 - 40 = 137. In the fourth the label needs only 30, and the name
  // gets 166.
  const Case cases[] = {
      {"both fit", 206, 0, 90, 60, {90, 60}},
      {"a custom theme's long label gives way to its name", 206, 19, 120, 115, {120, 57}},
      {"a name too long still leaves the label its least", 206, 19, 300, 115, {137, 40}},
      {"a label narrower than the least keeps its own width", 206, 0, 300, 30, {166, 30}},
      {"no room at all", 5, 19, 120, 115, {0, 0}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(captionWidths(c.caption, c.check, c.nameWidth, c.materialWidth), c.expected) << c.name;
}

TEST(AppearancePaneActions, DuplicateEditDeleteAndCustomize) {
  AppearancePaneState state;
  ThemeChoice choice{{custom("A"), custom("B"), custom("C")}, "A"};

  // Duplicate and Edit on a built-in theme: a fourth custom theme, active and open.
  ASSERT_TRUE(duplicateAndEdit(state, choice, "paper"));
  ASSERT_EQ(choice.customThemes.size(), 4u);
  // Taken by value, because the later deletions change the vector and its id is still compared
  // after them.
  const Theme copy = choice.customThemes.back();
  EXPECT_EQ(copy.name, "Paper Copy");
  EXPECT_FALSE(copy.isBuiltIn);
  EXPECT_TRUE(isUpperCaseUUID(copy.id)) << copy.id;
  EXPECT_EQ(copy.fontName, BuiltInThemes::paper().fontName);
  EXPECT_EQ(choice.themeID, copy.id);
  EXPECT_EQ(state.editingID, copy.id);
  // The copy is appended, so with three themes before it its index is 3.
  EXPECT_EQ(editingIndex(choice.customThemes, state), 3u);
  EXPECT_EQ(gallerySummary(choice.customThemes.size()), "8 built-in themes \u00B7 4 custom");

  // Customize… while editing does nothing.
  const ThemeChoice editing = choice;
  customize(state, choice);
  EXPECT_EQ(choice, editing);

  // Edit: active and open. Delete of another theme leaves the editor alone.
  ASSERT_TRUE(editTheme(state, choice, "B"));
  EXPECT_EQ(choice.themeID, "B");
  EXPECT_EQ(state.editingID, "B");
  // C is neither active nor being edited, so only the list changes.
  deleteTheme(state, choice, "C");
  EXPECT_EQ(state.editingID, "B");
  EXPECT_EQ(choice.themeID, "B");

  // Delete of the edited, active theme: closed, and the default theme active.
  deleteTheme(state, choice, "B");
  EXPECT_FALSE(state.editingID);
  EXPECT_EQ(choice.themeID, "liquid-glass");
  // Of A, B, C and the copy, B and C are gone and the others keep their order.
  EXPECT_EQ(ids(choice.customThemes), (std::vector<std::string>{"A", copy.id}));

  // A theme that is gone by the time the action runs is neither copied nor opened.
  const ThemeChoice now = choice;
  // Both actions report false and leave the choice and the state untouched, so a caller can tell
  // that nothing was opened.
  EXPECT_FALSE(duplicateAndEdit(state, choice, "B"));
  EXPECT_FALSE(editTheme(state, choice, "B"));
  EXPECT_EQ(choice, now);
  EXPECT_FALSE(state.editingID);

  // Customize… on a custom active theme opens it without a copy.
  useTheme(choice, "A");
  customize(state, choice);
  EXPECT_EQ(state.editingID, "A");
  // Still only A and the copy of Paper.
  EXPECT_EQ(choice.customThemes.size(), 2u);

  // An edited id that names no custom theme counts as not editing.
  state.editingID = "gone";
  // The state keeps the stale id, so whether a theme is being edited has to be asked through
  // editingIndex() and not read from editingID alone.
  EXPECT_FALSE(editingIndex(choice.customThemes, state));
}

TEST(AppearancePaneActions, CustomizeCopiesTheClampedDefaultWhenTheIdNamesNoTheme) {
  // The state begins with an id that names no theme. If customize() took that for editing, it
  // would do nothing and no copy would appear.
  AppearancePaneState state{"gone"};
  Theme big = custom("big");
  // Written straight into the theme without clamped(), so that a copy shows whether its sizes were
  // clamped on the way.
  big.searchFontSize = 90;
  ThemeChoice choice{{big}, "no-such-theme"};
  customize(state, choice);
  ASSERT_EQ(choice.customThemes.size(), 2u);
  EXPECT_EQ(choice.customThemes.back().name, "Liquid Glass Copy");
  // The fallback is the clamped form of the default theme, so the copy is compared with that and
  // not with the built-in as it stands.
  EXPECT_EQ(choice.customThemes.back().searchFontSize, BuiltInThemes::liquidGlass().clamped().searchFontSize);
  EXPECT_EQ(choice.themeID, choice.customThemes.back().id);

  // A copy of a copy is named once more.
  ASSERT_TRUE(duplicateAndEdit(state, choice, choice.themeID));
  EXPECT_EQ(choice.customThemes.back().name, "Liquid Glass Copy Copy");
  // Duplicating a hand-edited custom theme keeps its stored sizes.
  ASSERT_TRUE(duplicateAndEdit(state, choice, "big"));
  EXPECT_EQ(choice.customThemes.back().searchFontSize, 90);
}

// Builds the pane over the fixture's model with a scripted colour picker and a counting launcher
// shower. The test body owns the returned pane, so it is destroyed before these members.
class AppearancePaneTest : public PaneTest {
 protected:
  // The fixed size matters to the column checks, which are worked out from a width of 1120.
  std::unique_ptr<AppearancePane> show() {
    return showPane<AppearancePane>(AppearancePaneServices{model(), symbols_, picker_, shower_}, {1120, 740});
  }
  static QString summary(AppearancePane& pane) { return pane.header()->subtitle()->text(); }
  static std::vector<QString> menuTitles(ThemeCard* card) {
    std::vector<QString> titles;
    const auto menu = card->makeMenu();
    for (QAction* action : menu->actions()) titles.push_back(action->text());
    return titles;
  }
  // Runs the menu action directly without opening the menu. A title that matches no action does
  // nothing, so the checks after the call have to show that it took effect. Once the action has
  // run, the loop uses only the menu and not the card, which the action may have removed.
  static void trigger(ThemeCard* card, const QString& title) {
    auto menu = card->makeMenu();
    for (QAction* action : menu->actions()) {
      if (action->text() == title) action->trigger();
    }
  }

  ScriptedColorPicker picker_;
  CountingLauncherShower shower_;
};

TEST_F(AppearancePaneTest, GalleryCardsSummaryAndMenus) {
  auto pane = show();
  EXPECT_EQ(pane->header()->title()->text(), "Appearance");
  EXPECT_EQ(summary(*pane), "8 built-in themes");
  ASSERT_EQ(pane->cards().size(), 8u);
  EXPECT_EQ(pane->cards().front()->theme().id, "liquid-glass");
  EXPECT_TRUE(pane->cards().front()->isSelected()) << "the default theme id is liquid-glass";
  EXPECT_EQ(menuTitles(pane->cards()[2]), (std::vector<QString>{"Use Theme", "Duplicate and Edit"}));
  EXPECT_EQ(pane->customizeButton()->text(), QString::fromUtf8("Customize\u2026"));
  EXPECT_EQ(pane->customizeButton()->look(), buttonLook(true, false));
  EXPECT_EQ(pane->showLauncherButton()->look(), buttonLook(false, false));
  // 1120 less the 28 and 24 margins gives four columns of at least 210.
  EXPECT_EQ(pane->cards()[3]->y(), pane->cards()[0]->y());
  // A fifth column would be (1068 - 4 * 18) / 5 = 199.2 wide, below the least of 210, so the fifth
  // card starts the second row.
  EXPECT_GT(pane->cards()[4]->y(), pane->cards()[0]->y());
  EXPECT_EQ(pane->cards()[0]->x(), 28);

  // Changes the model while the pane is showing; the summary and the cards have to follow without
  // the pane being built again.
  model().customThemes.set({custom("A"), custom("B")});
  EXPECT_EQ(summary(*pane), QString::fromUtf8("8 built-in themes \u00B7 2 custom"));
  ASSERT_EQ(pane->cards().size(), 10u);
  // Custom themes come after the built-in ones, in their stored order.
  EXPECT_EQ(pane->cards().back()->theme().id, "B");
  EXPECT_EQ(menuTitles(pane->cards().back()),
            (std::vector<QString>{"Use Theme", "Duplicate and Edit", "Edit", "Delete"}));

  QTest::mouseClick(pane->showLauncherButton(), Qt::LeftButton);
  EXPECT_EQ(shower_.shown, 1);
  EXPECT_EQ(model().customThemes->size(), 2u) << "Show Launcher changes nothing";
}

TEST_F(AppearancePaneTest, CustomizeWithAnUnknownThemeOpensACopyOfTheDefault) {
  // Set before the pane is built, so it opens with an active id that matches no card.
  model().settings.modify([](AppSettings& s) { s.themeID = "no-such-theme"; });
  auto pane = show();
  for (ThemeCard* card : pane->cards()) EXPECT_FALSE(card->isSelected()) << card->theme().id;

  QTest::mouseClick(pane->customizeButton(), Qt::LeftButton);
  ASSERT_EQ(model().customThemes->size(), 1u);
  const Theme copy = model().customThemes->front();
  EXPECT_EQ(copy.name, "Liquid Glass Copy");
  EXPECT_FALSE(copy.isBuiltIn);
  EXPECT_TRUE(isUpperCaseUUID(copy.id)) << copy.id;
  EXPECT_EQ(model().settings->themeID, copy.id);
  ASSERT_TRUE(pane->editor());
  EXPECT_EQ(pane->editor()->width(), ThemeEditor::kWidth);
  EXPECT_EQ(pane->editor()->nameField()->text(), "Liquid Glass Copy");
  EXPECT_EQ(pane->customizeButton()->text(), QString::fromUtf8("Editing\u2026"));
  // The copy is the last card, and selecting it ends the state in which no card was selected.
  EXPECT_TRUE(pane->cards().back()->isSelected());

  // Customize… while editing does nothing.
  ThemeEditor* editor = pane->editor();
  QTest::mouseClick(pane->customizeButton(), Qt::LeftButton);
  EXPECT_EQ(model().customThemes->size(), 1u);
  EXPECT_EQ(pane->editor(), editor);
}

TEST_F(AppearancePaneTest, EditorStaysWhileTypingAndClicksOnCardsAndClosesWithItsTheme) {
  model().customThemes.set({custom("A"), custom("B")});
  auto pane = show();
  trigger(pane->card("B"), "Edit");
  ThemeEditor* editor = pane->editor();
  ASSERT_TRUE(editor);
  EXPECT_EQ(model().settings->themeID, "B");

  // Typing into the name field writes on every key; the editor and its focus stay.
  PlainTextField* name = editor->nameField();
  name->setFocus();
  // Moves the cursor to the end without selecting, so the keys extend the name from B to B!!.
  name->end(false);
  // Each key changes the model, which notifies the pane in turn. If the pane built a new editor in
  // answer, the second key would go to a widget no longer in use.
  QTest::keyClicks(name, "!!");
  EXPECT_EQ(model().customThemes.get()[1].name, "B!!");
  EXPECT_EQ(pane->editor(), editor);
  EXPECT_TRUE(name->hasFocus());
  EXPECT_EQ(pane->card("B")->theme().name, "B!!") << "the card follows at once";

  // A click on another card changes only the active theme.
  QTest::mouseClick(pane->card("frost"), Qt::LeftButton, {}, QPoint(20, 20));
  EXPECT_EQ(model().settings->themeID, "frost");
  EXPECT_EQ(pane->editor(), editor);
  // The active theme and the edited one are separate: frost is in use while B stays open.
  EXPECT_EQ(pane->state().editingID, "B");

  // Deleting another custom theme leaves the editor; deleting the edited one closes it.
  trigger(pane->card("A"), "Delete");
  EXPECT_EQ(pane->editor(), editor);
  EXPECT_EQ(model().settings->themeID, "frost");
  // Makes B both active and edited, so that deleting it has to close the editor and also fall back
  // to the default theme.
  model().settings.modify([](AppSettings& s) { s.themeID = "B"; });
  trigger(pane->card("B"), "Delete");
  EXPECT_FALSE(pane->editor());
  EXPECT_TRUE(model().customThemes->empty());
  EXPECT_EQ(model().settings->themeID, "liquid-glass");
  EXPECT_TRUE(pane->cards().front()->isSelected());
  EXPECT_EQ(pane->customizeButton()->text(), QString::fromUtf8("Customize\u2026"));
}

TEST_F(AppearancePaneTest, AnotherThemeGetsAFreshEditorAndARemovedThemeClosesIt) {
  model().customThemes.set({custom("A"), custom("B")});
  auto pane = show();
  trigger(pane->card("A"), "Edit");
  ThemeEditor* first = pane->editor();
  // Switches the first editor to the dark colours, a state that must not carry over to the next
  // one.
  first->coloursControl()->press(1);
  EXPECT_TRUE(first->editingDark());

  trigger(pane->card("B"), "Duplicate and Edit");
  ASSERT_EQ(model().customThemes->size(), 3u);
  // A new editor could be placed at the old one's address, so comparing the two pointers would
  // prove nothing; the light colours below show that it is fresh.
  EXPECT_NE(pane->editor(), nullptr);
  EXPECT_EQ(pane->state().editingID, model().customThemes->back().id);
  EXPECT_FALSE(pane->editor()->editingDark()) << "a fresh editor starts on the light colours";
  EXPECT_EQ(pane->editor()->nameField()->text(), "B Copy");

  // The themes were read again without the edited one: the pane goes back to browsing.
  model().customThemes.set({custom("A")});
  EXPECT_FALSE(pane->editor());
  EXPECT_EQ(pane->customizeButton()->text(), QString::fromUtf8("Customize\u2026"));

  QTest::mouseClick(pane->customizeButton(), Qt::LeftButton);
  // Customize also makes the theme it opens the active one, whether it copied it or not, so the
  // two ids agree.
  EXPECT_EQ(pane->state().editingID, model().settings->themeID);

  // "Done" closes the editor and leaves the theme as the last edit left it.
  const std::vector<Theme> before = model().customThemes.get();
  QTest::mouseClick(pane->editor()->doneButton(), Qt::LeftButton);
  // The clicked button belongs to the editor that is closing, so pending events are run before the
  // pane is checked.
  QApplication::processEvents();
  EXPECT_FALSE(pane->editor());
  EXPECT_EQ(model().customThemes.get(), before);
}

}  // namespace
}  // namespace vesk::testing
