/*
 * Builds a miniature above a scrolling column of sections and ties their controls to one theme. A
 * user's change goes through write(), which edits the stored theme and then runs refresh(); that
 * reads the theme back and updates the miniature and the controls from it. Text fields, sliders
 * and the miniature are handed their values, while the segmented controls, switches and palette
 * grid hold getters that read current() or editingDark_. editingDark_ decides which palette the
 * grid and the miniature use. The make functions fill the member pointers, so all of them must
 * have run before the first refresh().
 */
#include "settings/panes/appearance/editor/theme_editor.hpp"

#include <QHBoxLayout>
#include <QScrollArea>
#include <QVBoxLayout>

#include "foundation/key_combo.hpp"
#include "settings/panes/appearance/editor/framed_field.hpp"
#include "settings/panes/appearance/editor/palette_grid.hpp"
#include "settings/panes/appearance/editor/slider_row.hpp"
#include "settings/panes/appearance/editor/theme_editing.hpp"
#include "settings/panes/appearance/preview/fitted_theme_preview.hpp"
#include "ui/buttons.hpp"
#include "ui/kit_paint.hpp"
#include "ui/kit_sizes.hpp"
#include "ui/plain_scroll_area.hpp"
#include "ui/plain_text_field.hpp"
#include "ui/separator_line.hpp"
#include "ui/settings_tokens.hpp"
#include "ui/token_label.hpp"
#include "ui/vesk_switch.hpp"

namespace vesk {

namespace {

constexpr double kPreviewInset = 16;
constexpr int kPreviewHeight = 200;

// No parent is given here or in the make functions: the layout a widget is added to hands it to
// the widget that layout serves, which then owns it.
TokenLabel* heading(const QString& text) {
  return new TokenLabel(text, &SettingsTokens::fg2, kitFont(textSize::callout, QFont::DemiBold),
                        TokenLabel::Lines::one);
}

// With fixedColumn the label is 96 wide whatever its text, so the controls beside "Appearance" and
// "Font" start at the same x. The switch rows leave it off, as a stretch pushes their control to
// the far edge.
TokenLabel* rowLabel(const QString& text, bool fixedColumn) {
  auto* label = new TokenLabel(text, &SettingsTokens::fg, kitFont(textSize::subhead), TokenLabel::Lines::one);
  if (fixedColumn) label->setFixedWidth(96);
  return label;
}

// A column of a section: its parts `spacing` apart, aligned to the leading edge.
QVBoxLayout* sectionColumn(QWidget* section, int spacing) {
  auto* column = new QVBoxLayout(section);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(spacing);
  return column;
}

QHBoxLayout* rowOf(QWidget* row, int spacing) {
  auto* layout = new QHBoxLayout(row);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(spacing);
  return layout;
}

// Treats the two slider tables as one list, in the order of sliders_. With six size sliders, index
// 5 is the last of them and index 7 gives kMoreSliders[1]. The index must stay below the two sizes
// added together.
SliderSpec sliderSpec(std::size_t index) {
  return index < kSizeSliders.size() ? kSizeSliders[index] : kMoreSliders[index - kSizeSliders.size()];
}

}  // namespace

// Members are built in the order of their declaration, so theme_ is ready when lastShown_ reads
// it, and the moved-from parameter is not used again. A theme that is already gone is shown as a
// default Theme.
ThemeEditor::ThemeEditor(ThemeAccess theme, std::function<void()> onDone, ThemeEditorServices services, QWidget* parent)
    : QWidget(parent),
      theme_(std::move(theme)),
      onDone_(std::move(onDone)),
      lastShown_(theme_.read().value_or(Theme{})) {
  setObjectName("themeEditor");
  setFixedWidth(kWidth);
  auto* stack = new QVBoxLayout(this);
  stack->setContentsMargins(0, 0, 0, 0);
  stack->setSpacing(spacing::none);

  // The false matches the initial editingDark_, so the dark flag is simply the window's. The
  // miniature sits outside the scroll area and stays in view while the sections scroll.
  preview_ = new FittedThemePreview(previewTheme(lastShown_, false), previewIsDark(false, windowIsDark()),
                                    kPreviewInset, services.symbols);
  preview_->setFixedHeight(kPreviewHeight);
  stack->addWidget(preview_);
  stack->addWidget(new SeparatorLine(Qt::Horizontal));

  auto* scroll = new QScrollArea;
  makeSeeThroughScrollArea(*scroll);
  auto* controls = new QWidget;
  auto* column = new QVBoxLayout(controls);
  column->setContentsMargins(18, 16, 18, 20);
  column->setSpacing(spacing::group);
  column->addWidget(makeNameRow());
  column->addWidget(makeBackground());
  column->addWidget(makeSize());
  column->addWidget(makeColours(services.colorPicker));
  column->addWidget(makeMore());
  // Takes up spare height, so that the sections stay together at the top when the editor is taller
  // than they are.
  column->addStretch(1);
  // Called once the column is filled; from here on the scroll area owns the controls.
  scroll->setWidget(controls);
  // QScrollArea fills the widget it is given; the window's background shows through instead.
  controls->setAutoFillBackground(false);
  stack->addWidget(scroll, 1);
  // The text fields and sliders were built without a value and get their first one here.
  refresh();
}

QWidget* ThemeEditor::makeNameRow() {
  auto* row = new QWidget;
  auto* layout = rowOf(row, 8);
  name_ =
      new PlainTextField("Theme name", kitFont(textSize::title3, QFont::DemiBold), &SettingsTokens::fg, "Theme name");
  // textEdited is emitted for the user's edits and not for setText(), so a name set by the program
  // is not written back. The text is converted and captured by value because the change runs
  // through a stored function.
  connect(name_, &QLineEdit::textEdited, this,
          [this](const QString& text) { write([name = text.toStdString()](Theme& theme) { theme.name = name; }); });
  layout->addWidget(name_, 1);
  done_ = new ControlButton("Done");
  // onDone_ is called unchecked, so the editor has to be given a function that is set.
  connect(done_, &QAbstractButton::clicked, this, [this] { onDone_(); });
  layout->addWidget(done_);
  return row;
}

QWidget* ThemeEditor::makeBackground() {
  auto* section = new QWidget;
  auto* column = sectionColumn(section, 10);
  column->addWidget(heading("Background"));
  std::vector<EditorSegmented<ThemeMaterial>::Option> options;
  for (ThemeMaterial material : kAllThemeMaterials)
    options.push_back({material, QString::fromStdString(title(material))});
  // The control keeps a getter and a setter instead of a copy of the material: what it shows is
  // read from current(), and a choice goes through write() like any other change.
  material_ = new EditorSegmented<ThemeMaterial>(
      options,
      {[this] { return current().material; },
       [this](const ThemeMaterial& material) { write([material](Theme& theme) { theme.material = material; }); }},
      {24, 12, true});
  column->addWidget(material_);
  return section;
}

// Makes the row for one index and records it in sliders_, where refresh() and slider() find it.
// Both go through the whole array without a null check, so makeSize() and makeMore() together must
// cover all eight indices.
QWidget* ThemeEditor::sliderRow(std::size_t index) {
  const SliderSpec spec = sliderSpec(index);
  // The pointer to the field is copied into the callback, since spec ends with this call while the
  // row lives on. One callback thus serves whichever field the spec names.
  sliders_[index] = new SliderRow(spec, [this, field = spec.field](double value) {
    write([field, value](Theme& theme) { theme.*field = value; });
  });
  return sliders_[index];
}

QWidget* ThemeEditor::makeSize() {
  auto* section = new QWidget;
  auto* column = sectionColumn(section, 10);
  column->addWidget(heading("Size"));
  for (std::size_t index = 0; index < kSizeSliders.size(); ++index) column->addWidget(sliderRow(index));
  // The control is taken by reference so that the member pointer itself is set. The lambda may
  // capture locals by reference because it is used only inside makeSize(); the functions given to
  // bind() outlive it and capture by value.
  auto toggleRow = [&](const QString& label, bool Theme::*field, VeskSwitch*& control) {
    auto* row = new QWidget;
    auto* layout = rowOf(row, 8);
    layout->addWidget(rowLabel(label, false));
    layout->addStretch(1);
    control = new VeskSwitch;
    control->setAccessibleName(label);
    control->bind({[this, field] { return current().*field; },
                   [this, field](const bool& on) { write([field, on](Theme& theme) { theme.*field = on; }); }});
    layout->addWidget(control);
    column->addWidget(row);
  };
  toggleRow(
      QString::fromStdString("Show " + modifiersDisplayString(KeyCombo::Modifiers::command) + "+number shortcuts"),
      &Theme::showsShortcuts, shortcuts_);
  toggleRow("Show subtitles", &Theme::showsSubtitles, subtitles_);
  return section;
}

QWidget* ThemeEditor::makeColours(ColorPicker& picker) {
  auto* section = new QWidget;
  auto* column = sectionColumn(section, 8);
  auto* header = new QWidget;
  auto* headerRow = rowOf(header, 8);
  headerRow->addWidget(heading("Colours"));
  headerRow->addStretch(1);
  colours_ =
      new EditorSegmented<bool>({{false, "Light"}, {true, "Dark"}},
                                {[this] { return editingDark_; },
                                 [this](const bool& dark) {
                                   // Once the theme is gone the choice is dropped before
                                   // chooseColours() can touch editingDark_, so the editor does
                                   // not switch palettes on a theme that is no longer stored.
                                   if (!theme_.read()) return;
                                   // editingDark_ goes in by reference and is changed inside the
                                   // edit. The refresh() that ends write() then shows the
                                   // miniature and the grid with the newly chosen palette.
                                   write([this, dark](Theme& theme) { chooseColours(theme, editingDark_, dark); });
                                 }},
                                {20, 11.5, false});
  headerRow->addWidget(colours_);
  column->addWidget(header);
  palette_ =
      new PaletteGrid({[this] { return editedPalette(current(), editingDark_); },
                       [this](const ThemePalette& palette) {
                         // editingDark_ is read when the change runs, not when the grid is built,
                         // so one grid serves both palettes.
                         write([this, palette](Theme& theme) { writeEditedPalette(theme, editingDark_, palette); });
                       }},
                      picker);
  column->addWidget(palette_);
  useLight_ =
      new TextButton("Use the light colours in dark mode too", kitFont(textSize::footnote), &SettingsTokens::acc);
  // The button is on show only while the theme has a dark palette, which refresh() decides.
  // Removing that palette therefore hides the button in the same write.
  connect(useLight_, &QAbstractButton::clicked, this, [this] {
    if (!theme_.read()) return;
    write([this](Theme& theme) { useLightColoursInDark(theme, editingDark_); });
  });
  column->addWidget(useLight_, 0, Qt::AlignLeft);
  return section;
}

QWidget* ThemeEditor::makeMore() {
  auto* section = new QWidget;
  auto* column = sectionColumn(section, 10);
  column->addWidget(heading("More"));
  // Continues the numbering where makeSize() stopped: with six size sliders this makes rows 6 and
  // 7.
  for (std::size_t index = kSizeSliders.size(); index < sliders_.size(); ++index) column->addWidget(sliderRow(index));

  auto* appearanceRow = new QWidget;
  auto* appearanceLayout = rowOf(appearanceRow, 10);
  appearanceLayout->addWidget(rowLabel("Appearance", true));
  appearance_ = new EditorSegmented<ThemeAppearance>(
      {{ThemeAppearance::system, "System"}, {ThemeAppearance::light, "Light"}, {ThemeAppearance::dark, "Dark"}},
      {[this] { return current().appearance; },
       [this](const ThemeAppearance& appearance) {
         write([appearance](Theme& theme) { theme.appearance = appearance; });
       }},
      {20, 11.5, true});
  appearanceLayout->addWidget(appearance_, 1);
  column->addWidget(appearanceRow);

  auto* fontRow = new QWidget;
  auto* fontLayout = rowOf(fontRow, 10);
  fontLayout->addWidget(rowLabel("Font", true));
  auto* framed = new FramedField("System font", kitFont(textSize::subhead), "Font");
  // The frame goes into the layout, but the field inside it is what refresh() fills and what
  // reports typing.
  font_ = framed->field();
  connect(font_, &QLineEdit::textEdited, this, [this](const QString& text) {
    write([name = text.toStdString()](Theme& theme) { writeFontName(theme, name); });
  });
  fontLayout->addWidget(framed, 1);
  column->addWidget(fontRow);
  return section;
}

// Controls do not update themselves from the value they sent: the refresh() after the edit shows
// what was really stored, and brings along parts that depend on it, such as the miniature.
void ThemeEditor::write(const std::function<void(Theme&)>& change) {
  theme_.edit(change);
  refresh();
}

// Returns a copy, so getters still have a theme to show after the stored one has been removed.
Theme ThemeEditor::current() const { return theme_.read().value_or(lastShown_); }

bool ThemeEditor::windowIsDark() const { return tokensOf(this) == SettingsTokens::dark(); }

// Returns the first row with exactly this label, or null when there is none.
SliderRow* ThemeEditor::slider(const QString& label) const {
  for (SliderRow* row : sliders_) {
    if (row->spec().label == label) return row;
  }
  return nullptr;
}

void ThemeEditor::refresh() {
  // Kept before anything is shown, because current() falls back to it. When the theme is gone this
  // assigns the last theme to itself and the controls stay as they were.
  lastShown_ = current();
  const Theme& theme = lastShown_;
  preview_->setTheme(previewTheme(theme, editingDark_), previewIsDark(editingDark_, windowIsDark()));
  name_->showText(QString::fromStdString(theme.name));
  // Each row's spec names the field it shows, so the order of the rows does not matter here.
  for (SliderRow* row : sliders_) row->showValue(theme.*(row->spec().field));
  shortcuts_->refresh();
  subtitles_->refresh();
  useLight_->setVisible(theme.dark.has_value());
  font_->showText(QString::fromStdString(shownFontName(theme)));
  // These controls read their values through getters, so a repaint is requested instead of passing
  // a value. The list type is spelled out because the pointers are of different classes.
  for (QWidget* control : std::initializer_list<QWidget*>{material_, colours_, appearance_, palette_})
    control->update();
  palette_->refresh();
}

// Showing the editor also reads the theme again, which picks up changes made while it was hidden.
// The event is then passed on to QWidget and not consumed.
bool ThemeEditor::event(QEvent* event) {
  // The miniature follows the settings window into and out of dark mode.
  if (event->type() == tokensChangeEvent() || event->type() == QEvent::Show) refresh();
  return QWidget::event(event);
}

}  // namespace vesk
