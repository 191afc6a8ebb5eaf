// The settings kit: the two palettes and the provider that picks one, the button looks, the
// card's separators, rows and groups, the switch, and controls bound to the model's settings.
#include <QAccessible>
#include <QApplication>
#include <QPalette>
#include <QPointer>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include "app/settings/settings_fixture.hpp"
#include "settings/panes/web_searches/fallback_toggle.hpp"
#include "support/event_loop.hpp"
#include "ui/binding.hpp"
#include "ui/buttons.hpp"
#include "ui/chip_toggle.hpp"
#include "ui/follow_published.hpp"
#include "ui/kit_paint.hpp"
#include "ui/pane_header.hpp"
#include "ui/settings_form.hpp"
#include "ui/settings_tokens.hpp"
#include "ui/system_fonts.hpp"
#include "ui/tag_label.hpp"
#include "ui/token_label.hpp"

namespace vesk::testing {
namespace {

// Checks the shared settings widgets singly, mostly without a model: palette values, fonts, button
// looks, the geometry of cards, rows, groups and headers, and how switches and chips read and
// write. Geometry tests show the widget and run the event loop before measuring. Controls are
// given a Binding, a pair of functions to read and write a value, and the tests count the writes
// to tell a user's action from a mere refresh. The last test ties a switch to the model's real
// settings and follows a change in both directions. This struct holds an expected colour as 0 to
// 255 channels with opacity from 0 to 1.
struct Rgba {
  int red, green, blue;
  double opacity;
};

// Compares the colour channels at 8 bits and red once more at 16. The name goes into each failure,
// as many colours pass through here.
void expectColour(const QColor& colour, Rgba expected, const char* name) {
  EXPECT_EQ(colour.red(), expected.red) << name;
  EXPECT_EQ(colour.green(), expected.green) << name;
  EXPECT_EQ(colour.blue(), expected.blue) << name;
  // Exactly n/255: 16-bit components hold n * 257.
  EXPECT_EQ(colour.rgba64().red(), expected.red * 257) << name;
  // The tolerance is one step of a 16-bit alpha. An opacity of 0.08 is kept as 5243/65535, about
  // 0.000003 off, and passes; rounded to 8 bits it would be 20/255, about 0.0016 off, and fail.
  EXPECT_NEAR(colour.alphaF(), expected.opacity, 1.0 / 65535) << name;
}

TEST(SettingsKitTokens, BothPalettesHoldTheirSeventeenColoursExactly) {
  struct Row {
    const char* name;
    // Lets one row read the same token from both palettes.
    QColor SettingsTokens::*field;
    Rgba light, dark;
  };
  const Rgba black8{0, 0, 0, 0.08}, white = {255, 255, 255, 1};
  const Row rows[] = {
      {"win", &SettingsTokens::win, {244, 244, 246, 1}, {28, 28, 31, 1}},
      {"card", &SettingsTokens::card, white, {40, 40, 44, 1}},
      {"cardb", &SettingsTokens::cardb, black8, {255, 255, 255, 0.07}},
      {"fg", &SettingsTokens::fg, {29, 29, 31, 1}, {245, 245, 247, 1}},
      {"fg2", &SettingsTokens::fg2, {110, 110, 115, 1}, {161, 161, 166, 1}},
      {"fg3", &SettingsTokens::fg3, {134, 134, 139, 1}, {142, 142, 147, 1}},
      {"sep", &SettingsTokens::sep, black8, {255, 255, 255, 0.08}},
      {"acc", &SettingsTokens::acc, {10, 132, 255, 1}, {59, 155, 255, 1}},
      {"accs", &SettingsTokens::accs, {10, 132, 255, 0.12}, {10, 132, 255, 0.22}},
      {"ctl", &SettingsTokens::ctl, white, {58, 58, 62, 1}},
      {"ctlb", &SettingsTokens::ctlb, {0, 0, 0, 0.14}, {255, 255, 255, 0.12}},
      {"field", &SettingsTokens::field, {0, 0, 0, 0.045}, {255, 255, 255, 0.06}},
      {"switchOff", &SettingsTokens::switchOff, {0, 0, 0, 0.13}, {255, 255, 255, 0.20}},
      {"canvas", &SettingsTokens::canvas, {250, 250, 251, 1}, {24, 24, 27, 1}},
      {"dot", &SettingsTokens::dot, {0, 0, 0, 0.14}, {255, 255, 255, 0.13}},
      {"sidebar", &SettingsTokens::sidebar, {232, 232, 238, 0.82}, {46, 46, 50, 0.82}},
      {"sidebarBorder", &SettingsTokens::sidebarBorder, black8, {255, 255, 255, 0.08}},
  };
  // A token added to the struct stops the build here, as a reminder to extend the table and this
  // number together. It relies on the struct holding nothing but QColor members.
  static_assert(sizeof(SettingsTokens) == 17 * sizeof(QColor), "every token is in the table");
  for (const Row& row : rows) {
    expectColour(SettingsTokens::light().*row.field, row.light, row.name);
    expectColour(SettingsTokens::dark().*row.field, row.dark, row.name);
  }
  // These two take no scheme: light and dark share one value.
  expectColour(SettingsTokens::success(), {52, 199, 89, 1}, "success");
  expectColour(SettingsTokens::danger(), {229, 72, 77, 1}, "danger");
}

TEST(SettingsKitTokens, TheProviderPicksThePaletteFromTheDesktopAndATreeWithoutOneReadsLight) {
  EXPECT_EQ(schemeForWindowColour(QColor(239, 239, 239)), SettingsScheme::light);
  EXPECT_EQ(schemeForWindowColour(QColor(49, 54, 59)), SettingsScheme::dark);

  QWidget loose;
  auto* inside = new QWidget(&loose);
  EXPECT_EQ(tokensOf(inside), SettingsTokens::light());

  QWidget root;
  // The child sits two levels below the root and exists before the provider does, so the tokens
  // must be found by climbing the tree at the time of asking.
  auto* child = new QWidget(new QWidget(&root));
  TokensProvider provider(root);
  // The palette belongs to the whole application and outlives this test, so it is kept here and
  // put back below. The checks in between do not end the test on failure, so the restoring lines
  // still run.
  const QPalette original = QApplication::palette();
  QPalette dark = original;
  dark.setColor(QPalette::Window, QColor(40, 40, 44));
  QApplication::setPalette(dark);
  QApplication::processEvents();  // the palette change reaches the widgets from the event loop
  EXPECT_EQ(tokensOf(child), SettingsTokens::dark());
  QApplication::setPalette(original);
  QApplication::processEvents();
  // The expected scheme is worked out from the original palette, since the machine running the
  // test may itself have a dark desktop.
  EXPECT_EQ(tokensOf(child), tokensFor(schemeForWindowColour(original.color(QPalette::Window))));

  provider.force(SettingsScheme::dark);
  EXPECT_EQ(tokensOf(child), SettingsTokens::dark());
  // Changes the desktop's palette and back again, so that a provider still listening would have
  // had two occasions to drop the forced scheme.
  QApplication::setPalette(dark);
  QApplication::setPalette(original);
  QApplication::processEvents();
  EXPECT_EQ(tokensOf(child), SettingsTokens::dark()) << "a forced scheme ignores the desktop";
}

// Qt draws scroll bars (and menus, tool tips) from the palette: a dark tree gets dark ones.
TEST(SettingsKitTokens, ScrollBarsTakeTheTreesPaletteAndFollowItsScheme) {
  QScrollArea root;
  auto* content = new QWidget;
  // Content 2000 high in an area of 300 gives the vertical bar something to scroll.
  content->setMinimumSize(200, 2000);
  root.setWidget(content);
  root.resize(300, 300);
  TokensProvider provider(root);
  // Dark comes twice so that both directions of the change are covered, not only the first
  // setting.
  for (SettingsScheme scheme : {SettingsScheme::dark, SettingsScheme::light, SettingsScheme::dark}) {
    provider.force(scheme);
    const SettingsTokens& t = tokensFor(scheme);
    const QPalette bar = root.verticalScrollBar()->palette();
    EXPECT_EQ(bar.color(QPalette::Window), t.win);
    EXPECT_EQ(bar.color(QPalette::Button), t.ctl);
    EXPECT_EQ(bar.color(QPalette::WindowText), t.fg);
  }
}

TEST(SettingsKitFonts, MonospacedTextAsksForAMonospaceFace) {
  for (const QFont& font : {kitMonospacedFont(12), monospacedFont()}) {
    EXPECT_EQ(font.styleHint(), QFont::Monospace);
    // The style hint is only a request; QFontInfo reports the font really chosen, which can differ
    // when no fitting face is installed.
    EXPECT_TRUE(QFontInfo(font).fixedPitch()) << font.family().toStdString();
  }
  EXPECT_EQ(kitMonospacedFont(12.5).pointSizeF(), kitFont(12.5).pointSizeF());
}

// Prominent wins over destructive: with both set the look equals that of a prominent button, white
// text included. Danger text appears only on a button that is not prominent.
TEST(SettingsKitButtons, FourLooksFromProminentAndDestructive) {
  using Text = ButtonLook::Text;
  EXPECT_EQ(buttonLook(false, false), (ButtonLook{Text::fg, false, true, false}));
  EXPECT_EQ(buttonLook(false, true), (ButtonLook{Text::danger, false, true, false}));
  EXPECT_EQ(buttonLook(true, false), (ButtonLook{Text::white, true, false, true}));
  EXPECT_EQ(buttonLook(true, true), (ButtonLook{Text::white, true, false, true}));
}

TEST(SettingsKitButtons, ADestructiveButtonPaintsDangerTextOnTheControlFill) {
  ControlButton button("Delete", false, true);
  button.resize(button.sizeHint());
  const QImage image = button.grab().toImage();
  // Somewhere in the text the danger red shows; the corners keep the white control fill.
  bool sawDanger = false;
  // The text's edges are blended with the white fill, so a range is accepted in place of the exact
  // red. A pixel half red and half white has a green of about 163 and is not counted; one nearly
  // pure red pixel is enough.
  for (int x = 0; x < image.width() && !sawDanger; ++x) {
    for (int y = 0; y < image.height() && !sawDanger; ++y) {
      const QColor pixel = image.pixelColor(x, y);
      sawDanger = pixel.red() > 180 && pixel.green() < 140 && pixel.blue() < 140;
    }
  }
  EXPECT_TRUE(sawDanger);
  EXPECT_EQ(image.pixelColor(image.width() / 2, 2), QColor(Qt::white));
}

TEST(SettingsKitCard, LinesGoOnlyBetweenShownRowsEdgeToEdge) {
  SettingsCard card;
  std::vector<SettingsRow*> rows;
  for (const char* label : {"One", "Two", "Three"}) {
    rows.push_back(new SettingsRow(label, std::nullopt));
    card.addRow(rows.back());
  }
  card.resize(400, card.sizeHint().height());
  card.show();
  QApplication::processEvents();
  auto lines = card.separatorLines();
  ASSERT_EQ(lines.size(), 2u);
  for (std::size_t i = 0; i < lines.size(); ++i) {
    // A line is the strip one pixel high just above the following row, across the card's full
    // width of 400. The row's own width does not matter.
    EXPECT_EQ(lines[i], QRectF(0, rows[i + 1]->geometry().top() - 1, 400, 1));
    // bottom() is the last pixel inside a rectangle: a row 44 high starting at 0 has its bottom at
    // 43, and a line may start from there on.
    EXPECT_GE(lines[i].top(), rows[i]->geometry().bottom()) << "a line never covers a row";
  }
  // With the middle row hidden, the first and third become neighbours and share one line; a line
  // kept for the hidden row would make two.
  rows[1]->hide();
  QApplication::processEvents();
  EXPECT_EQ(card.separatorLines().size(), 1u);

  SettingsCard single;
  single.addRow(new SettingsRow("Alone", std::nullopt));
  EXPECT_TRUE(single.separatorLines().empty());
}

TEST(SettingsKitRows, ShortRowsAre44HighAndALongDetailGrowsTheRowWithTheControlKeptRight) {
  SettingsCard card;
  auto* shortRow = new SettingsRow("Label", std::nullopt);
  card.addRow(shortRow);
  card.resize(400, card.sizeHint().height());
  card.show();
  QApplication::processEvents();
  EXPECT_EQ(shortRow->height(), 44);

  const QString detail = QString("A detail that goes on and on, and wraps onto more lines. ").repeated(4);
  SettingsRow row("Label", detail);
  auto* control = new ControlButton("Choose…");
  row.addTrailing(control);
  // A top-level widget has no layout around it to ask for the height its wrapped text needs at
  // this width, so the test does.
  row.resize(420, row.heightForWidth(420));
  row.show();
  QApplication::processEvents();
  EXPECT_GT(row.height(), 80);
  // The right margin is 14, and the further 1 is there because right() names the last pixel
  // inside: in a row 420 wide the control ends at pixel 405.
  EXPECT_EQ(control->geometry().right(), 420 - 14 - 1);
  EXPECT_GE(control->geometry().left() - row.detail()->geometry().right(), 36);
}

TEST(SettingsKitGroups, TheFootnoteFollowsTheCardAndWrapsInsteadOfBeingCut) {
  const QString footnote = QString("Footnotes explain what the group does in a sentence or two. ").repeated(3);
  SettingsGroup group("Title", footnote);
  group.addRow(new SettingsRow("Row", std::nullopt));
  group.resize(300, group.heightForWidth(300));
  group.show();
  QApplication::processEvents();
  // Counts the empty pixels between card and footnote; the 1 is taken off because bottom() still
  // belongs to the card.
  EXPECT_EQ(group.footnote()->geometry().top() - group.card()->geometry().bottom() - 1, 6);
  EXPECT_GT(group.footnote()->height(), 2 * group.footnote()->fontMetrics().height());
  EXPECT_EQ(group.footnote()->geometry().bottom(), group.height() - 1) << "nothing is cut at the bottom";
}

TEST(SettingsKitHeader, TitleCentredAloneAndAtLeast12PointsFromTheActions) {
  PaneHeader header("General", std::nullopt);
  header.resize(600, PaneHeader::kHeight);
  header.show();
  QApplication::processEvents();
  // No subtitle label is created when none is given, so callers must be ready for null.
  EXPECT_EQ(header.subtitle(), nullptr);
  EXPECT_NEAR(header.title()->geometry().center().y(), PaneHeader::kHeight / 2.0, 1);

  const QString longSubtitle = QString("A subtitle far longer than the header has room for. ").repeated(5);
  PaneHeader crowded("Search", longSubtitle);
  // Both the button and the subtitle want far more than 700 pixels, which forces the header to
  // decide which of them gives way.
  auto* action = new ControlButton(QString("A very wide button ").repeated(8));
  crowded.addAction(action);
  crowded.resize(700, PaneHeader::kHeight);
  crowded.show();
  QApplication::processEvents();
  EXPECT_GE(action->geometry().left() - crowded.subtitle()->geometry().right() - 1, 12);
  // Two pixels of slack around a single line; a wrapped subtitle would be about twice as high.
  EXPECT_LE(crowded.subtitle()->height(), crowded.subtitle()->fontMetrics().height() + 2) << "one line";
}

TEST(SettingsKitSwitch, AClickWritesOnceAndTheKnobSlidesOverAFifteenthOfASecond) {
  bool value = false;
  int writes = 0;
  VeskSwitch control;
  // The first function is read to show the value, the second is called to store a user's change.
  control.bind({[&] { return value; },
                [&](const bool& on) {
                  value = on;
                  ++writes;
                }});
  control.show();
  EXPECT_EQ(control.knobPosition(), 0);
  QTest::mouseClick(&control, Qt::LeftButton);
  EXPECT_TRUE(value);
  EXPECT_EQ(writes, 1);
  // Read straight after the click, before the event loop has had time to move the animation to its
  // end.
  EXPECT_LT(control.knobPosition(), 1) << "the knob is still on its way";
  // The animation's end, however busy the machine.
  EXPECT_TRUE(runUntil([&] { return control.knobPosition() == 1; }, 10'000));
  EXPECT_EQ(control.knobPosition(), 1);

  // Bypasses the writer on purpose of the check: refresh() must read the value again and show it,
  // without storing it a second time.
  value = false;  // changed elsewhere
  control.refresh();
  EXPECT_FALSE(control.isChecked());
  EXPECT_EQ(writes, 1) << "showing a value writes nothing";
}

// A screen reader's action on a switch, a chip or a fallback toggle writes the value as a click
// does.
TEST(SettingsKitSwitch, AnAccessibleToggleWritesAsAClickDoes) {
  bool value = false;
  int writes = 0;
  const Binding<bool> binding{[&] { return value; },
                              [&](const bool& on) {
                                value = on;
                                ++writes;
                              }};
  VeskSwitch control;
  control.bind(binding);
  ChipToggle chip("Images", binding);
  RecordingSymbolIcons symbols;
  FallbackToggle fallback(symbols, binding);
  for (QAbstractButton* button : std::initializer_list<QAbstractButton*>{&control, &chip, &fallback}) {
    // The three buttons share one value. Without this reset the second would find the true left by
    // the first, and the check after its action would hold even if it did nothing.
    value = false;
    writes = 0;
    button->setChecked(false);
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(button);
    // The pointer is used on the next line, so a missing interface has to end the test here.
    ASSERT_NE(accessible, nullptr);
    const QStringList actions = accessible->actionInterface()->actionNames();
    ASSERT_FALSE(actions.isEmpty());
    // Takes the first action the control itself offers, so the test depends on no particular
    // action name.
    accessible->actionInterface()->doAction(actions.front());
    QApplication::processEvents();
    EXPECT_TRUE(value) << actions.front().toStdString();
    EXPECT_EQ(writes, 1) << actions.front().toStdString();
    EXPECT_TRUE(button->isChecked());
  }
}

TEST(SettingsKitChips, TheCheckMarkAndASpaceLeadWhileOnAndTheChipNarrowsWhenOff) {
  EXPECT_EQ(chipText("Images", true), "\u2713 Images");
  EXPECT_EQ(chipText("Images", false), "Images");

  bool on = true;
  ChipToggle chip("Images", {[&] { return on; }, [&](const bool& value) { on = value; }});
  // Measured while the chip is on, before the click, as the width to compare with afterwards.
  const int wideWidth = chip.sizeHint().width();
  EXPECT_EQ(chip.sizeHint().height(), 24);
  // The point is given explicitly: 12 is half of the chip's height of 24, and 10 lies near its
  // left edge.
  QTest::mouseClick(&chip, Qt::LeftButton, {}, QPoint(10, 12));
  EXPECT_FALSE(on);
  EXPECT_EQ(chip.shownText(), "Images");
  EXPECT_LT(chip.sizeHint().width(), wideWidth);
}

TEST(SettingsKitTags, ABadgeWidensForALongTextInsteadOfCutting) {
  NavBadge shortBadge("12");
  NavBadge longBadge("1234567890 waiting for review");
  // With its minimum equal to its preferred size, a layout short of space has no room to squeeze
  // the badge and cut the text.
  EXPECT_EQ(longBadge.minimumSizeHint(), longBadge.sizeHint());
  EXPECT_GT(longBadge.sizeHint().width(),
            longBadge.fontMetrics().horizontalAdvance("1234567890 waiting for review") + 11);
  EXPECT_LT(shortBadge.sizeHint().width(), longBadge.sizeHint().width());
}

class SettingsKitBinding : public SettingsTest {};

TEST_F(SettingsKitBinding, ShowingTheModelWritesNothingAndEachUserActionWritesOneField) {
  int publishes = 0;
  auto counter = model().settings.subscribe([&](const AppSettings&) { ++publishes; });
  // Subscribing may already have called the observer with the current settings; the count starts
  // from here.
  publishes = 0;

  SwitchRow row("Learn from my choices", std::nullopt, settingsField(model().settings, &AppSettings::learningEnabled));
  // The binding only reads and writes when asked, so this is what makes the switch follow changes
  // published by others.
  followPublished(row, model().settings, [&] { row.control()->refresh(); });
  EXPECT_TRUE(row.control()->isChecked());
  EXPECT_EQ(publishes, 0);

  model().settings.modify([](AppSettings& s) { s.learningEnabled = false; });
  EXPECT_FALSE(row.control()->isChecked());
  // One publication is the change itself. Had the refresh stored the value again, the count would
  // be 2.
  EXPECT_EQ(publishes, 1) << "the change from elsewhere, and no write-back";

  row.show();
  QTest::mouseClick(row.control(), Qt::LeftButton);
  EXPECT_TRUE(model().settings->learningEnabled);
  EXPECT_EQ(publishes, 2);

  // Compares the entire settings with fresh defaults. Learning is on again after the two changes,
  // so a difference could come only from a field the switch should not touch.
  AppSettings expected;
  expected.learningEnabled = true;
  EXPECT_EQ(model().settings.get(), expected) << "no other field moved";
}

}  // namespace
}  // namespace vesk::testing
