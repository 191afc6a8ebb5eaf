// The theme editor: what its miniature shows, the palette it edits, the Light/Dark choice,
// the sliders' steps and value texts, and the widget writing into the model by id, only on
// the user's changes.
#include <QApplication>
#include <QSlider>
#include <QTest>

#include <gtest/gtest.h>

#include "app/settings/pane_fixture.hpp"
#include "content/theme_built_ins.hpp"
#include "platform/testing/scripted_color_picker.hpp"
#include "settings/panes/appearance/editor/color_well.hpp"
#include "settings/panes/appearance/editor/editor_sliders.hpp"
#include "settings/panes/appearance/editor/palette_grid.hpp"
#include "settings/panes/appearance/editor/slider_row.hpp"
#include "settings/panes/appearance/editor/theme_editing.hpp"
#include "settings/panes/appearance/editor/theme_editor.hpp"
#include "settings/panes/appearance/preview/fitted_theme_preview.hpp"
#include "ui/buttons.hpp"
#include "ui/plain_text_field.hpp"
#include "ui/token_label.hpp"
#include "ui/vesk_switch.hpp"

namespace vesk::testing {
namespace {

// The name comes out equal to the id as well, which the typing test relies on when "A" becomes
// "Axy". The dark palette is removed so that each test starts with light colours alone.
Theme customTheme(const std::string& id) {
  Theme theme = BuiltInThemes::liquidGlass().duplicate(id);
  theme.id = id;
  theme.dark.reset();
  return theme;
}

TEST(ThemeEditorLogic, PreviewThemeFollowsTheEditedPaletteAndIsClamped) {
  Theme theme = customTheme("A");
  theme.appearance = ThemeAppearance::system;
  // 60 lies above the preview's limit of 48. The preview works on a changed copy, so the user's
  // own number survives.
  theme.searchFontSize = 60;
  EXPECT_EQ(previewTheme(theme, false).searchFontSize, 48) << "only the preview's copy is clamped";
  EXPECT_EQ(previewTheme(theme, true).appearance, ThemeAppearance::system) << "no dark palette: its own appearance";
  // Once a dark palette exists, the preview's appearance is forced to the palette being edited,
  // although the theme itself says system. Otherwise the miniature could show colours other than
  // those being changed.
  theme.dark = theme.light;
  EXPECT_EQ(previewTheme(theme, true).appearance, ThemeAppearance::dark);
  EXPECT_EQ(previewTheme(theme, false).appearance, ThemeAppearance::light);

  // The first two columns are the arguments and the third the result: the preview is dark as soon
  // as either argument is true.
  const bool table[][3] = {{false, false, false}, {false, true, true}, {true, false, true}, {true, true, true}};
  for (const auto& row : table) EXPECT_EQ(previewIsDark(row[0], row[1]), row[2]);
}

TEST(ThemeEditorLogic, DarkColoursStartAsACopyAndOnlyTheEditedPaletteChanges) {
  Theme theme = customTheme("A");
  // chooseColours and useLightColoursInDark change this flag along with the theme, so the flag and
  // the presence of a dark palette move together.
  bool editingDark = false;
  chooseColours(theme, editingDark, true);
  ASSERT_TRUE(theme.dark);
  EXPECT_EQ(*theme.dark, theme.light);
  EXPECT_TRUE(editingDark);

  // Editing is read, change, write back: the palette is a copy, and the theme changes when
  // writeEditedPalette puts it into the side the flag names.
  ThemePalette red = editedPalette(theme, editingDark);
  red.title = ThemeColor{1, 0, 0, 1};
  writeEditedPalette(theme, editingDark, red);
  EXPECT_EQ(theme.dark->title, (ThemeColor{1, 0, 0, 1}));
  EXPECT_NE(theme.light.title, (ThemeColor{1, 0, 0, 1}));

  chooseColours(theme, editingDark, false);
  EXPECT_TRUE(theme.dark) << "choosing Light keeps the dark colours";
  EXPECT_EQ(editedPalette(theme, editingDark), theme.light);

  // The red title is the witness here. Had the second choice of Dark copied the light palette
  // again, the title would have lost its red.
  chooseColours(theme, editingDark, true);
  EXPECT_EQ(theme.dark->title, (ThemeColor{1, 0, 0, 1})) << "Dark again does not copy over them";
  // Dropping the dark palette also turns the flag off, so editing continues on the light colours.
  // The last check passes true by hand to reach the fallback for a missing dark palette.
  useLightColoursInDark(theme, editingDark);
  EXPECT_FALSE(theme.dark);
  EXPECT_FALSE(editingDark);
  EXPECT_EQ(editedPalette(theme, true), theme.light) << "editing dark without dark colours reads the light ones";
}

TEST(ThemeEditorLogic, FontFieldStoresTextAsTypedAndEmptyAsTheSystemFont) {
  Theme theme = customTheme("A");
  // Text is stored without trimming, so a single space counts as a name. Exactly empty text
  // becomes no value, and no value is shown as empty text, so each case reads back as it was
  // typed.
  const std::pair<std::string, std::optional<std::string>> cases[] = {
      {"Georgia", "Georgia"}, {" ", " "}, {"  Menlo ", "  Menlo "}, {"", std::nullopt}};
  for (const auto& [typed, stored] : cases) {
    writeFontName(theme, typed);
    EXPECT_EQ(theme.fontName, stored) << '"' << typed << '"';
    EXPECT_EQ(shownFontName(theme), typed);
  }
}

TEST(ThemeEditorLogic, SlidersMapWholeStepsAndShowTheStoredValue) {
  // The specs are picked by position; the label list at the end of the test pins those positions.
  const SliderSpec& border = kMoreSliders[1];
  const SliderSpec& width = kSizeSliders[2];
  const SliderSpec& search = kSizeSliders[0];
  EXPECT_EQ(std::string(border.label), "Border");
  // Six steps of 0.5 run from 0 to 3, so position 1 means 0.5.
  EXPECT_EQ(sliderSteps(border), 6);
  EXPECT_EQ(sliderValue(border, 1), 0.5);
  EXPECT_EQ(sliderValueText(border, 0.5), "0.5");
  EXPECT_EQ(sliderValueText(border, 3), "3.0");
  // The figures fit a range of 480 to 1000 in steps of 10: 52 steps make 520, and 684 lies 20.4
  // steps in, so the handle rests at 20.
  EXPECT_EQ(sliderSteps(width), 52);
  EXPECT_EQ(sliderValue(width, 52), 1000);
  EXPECT_EQ(sliderValue(width, 99), 1000) << "a position past the end stays at the end";
  EXPECT_EQ(sliderPosition(width, 684), 20) << "the nearest step";
  // The text comes from the stored value, not from the handle: 684.4 shows as 684, although step
  // 20 stands for 680.
  EXPECT_EQ(sliderValueText(width, 684.4), "684");
  EXPECT_EQ(sliderPosition(search, 60), sliderSteps(search)) << "a hand-edited size rests at the end";
  EXPECT_EQ(sliderValueText(search, 60), "60");
  EXPECT_EQ(sliderPosition(search, -5), 0);
  // Every ordered comparison with NaN is false and converting NaN to an integer is undefined in
  // C++, so it needs a definite position, here 0.
  EXPECT_EQ(sliderPosition(search, std::numeric_limits<double>::quiet_NaN()), 0);

  // The editor tests look sliders up by these labels, so renaming one breaks those lookups too.
  std::vector<std::string> labels;
  for (const auto& spec : kSizeSliders) labels.push_back(spec.label);
  for (const auto& spec : kMoreSliders) labels.push_back(spec.label);
  EXPECT_EQ(labels, (std::vector<std::string>{"Search text", "Result title", "Width", "Corner radius", "Row height",
                                              "Icon size", "Subtitle", "Border"}));
}

class ThemeEditorTest : public PaneTest {
 protected:
  // Themes A and B in themes.json, as a person might have written them, before the model loads.
  void writeThemes(const std::function<void(Theme&)>& changeA = {}) {
    Theme a = customTheme("A");
    // Calling an empty std::function throws, so the default argument is checked first.
    if (changeA) changeA(a);
    const nlohmann::json list = std::vector<Theme>{a, customTheme("B")};
    // The two extra line ends make the file differ from a plain dump of the same list. A rewrite
    // with unchanged values would therefore still show up in the byte comparison.
    put(file("themes.json"), list.dump(1, '\t') + "\n\n");
  }

  std::unique_ptr<ThemeEditor> open(const std::string& id) {
    // The editor gets access to a theme by id, not a reference to the theme, so it keeps working
    // when the list is replaced. The callback captures the fixture, which outlives the editor held
    // by the test body.
    auto editor = std::make_unique<ThemeEditor>(
        customThemeAccess(model(), id), [this] { ++done_; }, ThemeEditorServices{symbols_, picker_});
    editor->resize(ThemeEditor::kWidth, 900);
    editor->show();
    QApplication::processEvents();
    return editor;
  }

  // Looks the theme up again on each call, so tests see the model's present state. A missing id
  // throws and fails the test with the id in the message.
  const Theme& stored(const std::string& id) {
    for (const Theme& theme : model().customThemes.get()) {
      if (theme.id == id) return theme;
    }
    throw std::runtime_error("no theme " + id);
  }

  // Counts every publish of the custom themes from now on.
  void countThemeWrites() {
    // The callback holds its own share of the counter, so the number it increments stays valid
    // independently of this member. The count is set to zero after subscribing, so a call made
    // during subscribing does not count.
    themeWrites_ = std::make_shared<int>(0);
    themeCounter_ = model().customThemes.subscribe([writes = themeWrites_](const std::vector<Theme>&) { ++*writes; });
    *themeWrites_ = 0;
  }

  ScriptedColorPicker picker_;
  int done_ = 0;
  std::shared_ptr<int> themeWrites_;
  // Kept as a member so that the subscription lasts beyond the method that makes it.
  Subscription themeCounter_;
};

TEST_F(ThemeEditorTest, OpeningNeverWritesAndShowsStoredValuesOutsideTheRanges) {
  writeThemes([](Theme& a) {
    a.searchFontSize = 60;
    a.borderWidth = 0;
  });
  // Read before the editor opens, so that a write caused by opening would show.
  const std::string before = contents(file("themes.json"));
  countThemeWrites();
  auto editor = open("A");
  EXPECT_EQ(editor->slider("Search text")->value()->text(), "60");
  // The handle cannot stand beyond its range, so it rests at the maximum while the text beside it
  // still says 60.
  EXPECT_EQ(editor->slider("Search text")->slider()->value(), editor->slider("Search text")->slider()->maximum());
  EXPECT_EQ(editor->preview()->theme().searchFontSize, 48) << "the miniature draws the clamped copy";
  EXPECT_EQ(editor->slider("Border")->value()->text(), "0.0");
  EXPECT_EQ(editor->slider("Width")->value()->text(), "900");
  // Refreshing sets the controls from the model. If that counted as a user's change, the slider's
  // limit would be written over the stored 60.
  editor->refresh();
  // Moves the scripted clock on so that a save waiting on a delay would have run before the file
  // is compared.
  scheduler_.advance(2s);
  EXPECT_EQ(*themeWrites_, 0);
  EXPECT_EQ(contents(file("themes.json")), before) << "themes.json stays byte for byte";

  // One step of "Border" from 0 stores 0.5 and shows it with one decimal.
  editor->slider("Border")->slider()->triggerAction(QAbstractSlider::SliderSingleStepAdd);
  EXPECT_EQ(stored("A").borderWidth, 0.5);
  EXPECT_EQ(editor->slider("Border")->value()->text(), "0.5");
  // The search slider rests at its maximum, so writing back every slider's position after one edit
  // would have lost the 60.
  EXPECT_EQ(stored("A").searchFontSize, 60) << "other sizes stay as stored";
  EXPECT_EQ(*themeWrites_, 1);
}

TEST_F(ThemeEditorTest, DarkColoursComeAndGoThroughTheColoursControls) {
  writeThemes();
  auto editor = open("A");
  EXPECT_FALSE(editor->editingDark());
  EXPECT_TRUE(editor->useLightButton()->isHidden());
  EXPECT_TRUE(editor->coloursControl()->isShownSelected(0));

  // Segment 1 is Dark and segment 0 is Light. press acts on the segment directly, so no click
  // position is needed.
  editor->coloursControl()->press(1);
  ASSERT_TRUE(stored("A").dark);
  // The new dark palette starts equal to the light one, which is what lets the pick below prove
  // that the two are separate.
  EXPECT_EQ(*stored("A").dark, stored("A").light);
  EXPECT_TRUE(editor->editingDark());
  EXPECT_FALSE(editor->useLightButton()->isHidden());
  EXPECT_EQ(editor->useLightButton()->text(), "Use the light colours in dark mode too");
  EXPECT_EQ(editor->preview()->theme().appearance, ThemeAppearance::dark);
  EXPECT_TRUE(editor->preview()->isDark());

  // A pick now changes the dark palette only.
  picker_.chosen = QColor(255, 0, 0);
  // Well 0 belongs to the background slot.
  QTest::mouseClick(editor->paletteGrid()->well(0), Qt::LeftButton);
  EXPECT_EQ(stored("A").dark->background.hexString(), "#FF0000FF");
  EXPECT_NE(stored("A").light.background.hexString(), "#FF0000FF");

  // One click has three effects to check: the dark palette goes, the choice returns to Light, and
  // the button hides because there is nothing left to drop.
  QTest::mouseClick(editor->useLightButton(), Qt::LeftButton);
  EXPECT_FALSE(stored("A").dark);
  EXPECT_FALSE(editor->editingDark());
  EXPECT_TRUE(editor->coloursControl()->isShownSelected(0));
  EXPECT_TRUE(editor->useLightButton()->isHidden());
}

TEST_F(ThemeEditorTest, TextFieldsWriteAsTypedAndKeepTheirCursor) {
  writeThemes([](Theme& a) { a.fontName = "Georgia"; });
  auto editor = open("A");
  PlainTextField* font = editor->fontField();
  EXPECT_EQ(font->text(), "Georgia");
  EXPECT_EQ(font->placeholderText(), "System font");
  font->setFocus();
  font->selectAll();
  // With the whole text selected, one Backspace empties the field, and the stored name goes from
  // "Georgia" to no value.
  QTest::keyClick(font, Qt::Key_Backspace);
  EXPECT_FALSE(stored("A").fontName);
  EXPECT_TRUE(font->text().isEmpty()) << "the prompt shows again";
  QTest::keyClick(font, Qt::Key_Space);
  EXPECT_EQ(stored("A").fontName, " ");

  PlainTextField* name = editor->nameField();
  EXPECT_EQ(name->placeholderText(), "Theme name");
  name->setFocus();
  // The cursor starts after the "A", and two typed letters move it from 1 to 3. Each letter is
  // written to the model and shown again, so a reset on showing would put the second letter in the
  // wrong place.
  name->setCursorPosition(1);
  QTest::keyClicks(name, "xy");
  EXPECT_EQ(stored("A").name, "Axy");
  EXPECT_EQ(name->cursorPosition(), 3) << "showing the stored name does not move the cursor";
  name->selectAll();
  QTest::keyClick(name, Qt::Key_Delete);
  // Unlike the font field, the name has no empty state of its own: the stored value is an empty
  // string.
  EXPECT_EQ(stored("A").name, "") << "an empty name is stored as it is";
}

TEST_F(ThemeEditorTest, WritesFindTheThemeByIdAndDoneOnlyCloses) {
  writeThemes();
  auto editor = open("B");
  countThemeWrites();
  // The themes were read again in another order: the edit still lands on B.
  model().customThemes.set({stored("B"), stored("A")});
  *themeWrites_ = 0;
  // Three controls are used in turn and each must publish the list once, which gives the 3 checked
  // below. A is read as well, because after the reordering it stands where B stood.
  QTest::mouseClick(editor->shortcutsSwitch(), Qt::LeftButton);
  EXPECT_FALSE(stored("B").showsShortcuts);
  EXPECT_TRUE(stored("A").showsShortcuts);
  editor->materialControl()->press(3);
  EXPECT_EQ(stored("B").material, ThemeMaterial::solid);
  editor->appearanceControl()->press(2);
  EXPECT_EQ(stored("B").appearance, ThemeAppearance::dark);
  EXPECT_EQ(*themeWrites_, 3);

  QTest::mouseClick(editor->doneButton(), Qt::LeftButton);
  EXPECT_EQ(done_, 1);
  EXPECT_EQ(*themeWrites_, 3) << "Done writes nothing";

  // Once B is gone, the editor's changes go nowhere.
  model().customThemes.set({stored("A")});
  *themeWrites_ = 0;
  // A slider, a segmented control and a text field each try to write. None may publish, and the
  // count of one theme shows that B is not added back.
  editor->slider("Width")->slider()->triggerAction(QAbstractSlider::SliderSingleStepAdd);
  editor->coloursControl()->press(1);
  QTest::keyClicks(editor->nameField(), "z");
  EXPECT_EQ(*themeWrites_, 0);
  EXPECT_EQ(model().customThemes->size(), 1u);
}

}  // namespace
}  // namespace vesk::testing
