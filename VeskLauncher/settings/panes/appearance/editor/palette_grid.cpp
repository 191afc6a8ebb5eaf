/*
 * Builds one well and title per palette entry and ties each well to its slot through the shared
 * binding. A pick reads the current palette, replaces one colour, writes the whole palette back
 * and then repaints the wells.
 */
#include "settings/panes/appearance/editor/palette_grid.hpp"

#include <QGridLayout>
#include <QHBoxLayout>

#include "settings/panes/appearance/editor/color_well.hpp"
#include "settings/panes/appearance/editor/palette_entries.hpp"
#include "ui/kit_paint.hpp"
#include "ui/kit_sizes.hpp"
#include "ui/theme/launcher_style.hpp"
#include "ui/token_label.hpp"

namespace vesk {

PaletteGrid::PaletteGrid(Binding<ThemePalette> palette, ColorPicker& picker, QWidget* parent)
    : QWidget(parent), palette_(std::move(palette)) {
  auto* grid = new QGridLayout(this);
  grid->setContentsMargins(0, 0, 0, 0);
  grid->setHorizontalSpacing(12);
  grid->setVerticalSpacing(6);
  for (std::size_t index = 0; index < kPaletteEntries.size(); ++index) {
    const PaletteEntry& entry = kPaletteEntries[index];
    auto* cell = new QWidget;
    auto* row = new QHBoxLayout(cell);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(spacing::roomy);
    wells_[index] =
        new ColorWell(picker, entry.title, [this, slot = entry.slot] { return toQColor(palette_.get().*slot); });
    // The palette is read at the time of the pick, not when the grid is built, so earlier picks in
    // other slots are kept.
    wells_[index]->onPick = [this, slot = entry.slot](const QColor& picked) {
      palette_.set(withColour(palette_.get(), slot, themeColor(picked)));
      refresh();
    };
    titles_[index] =
        new TokenLabel(entry.title, &SettingsTokens::fg, kitFont(textSize::callout), TokenLabel::Lines::one);
    // An explicit minimum takes the place of the label's own minimum hint in the layout, so a long
    // title cannot force its column wide.
    titles_[index]->setMinimumWidth(10);
    row->addWidget(wells_[index]);
    row->addWidget(titles_[index], 1);
    // Index 7 goes to row 3, column 1, counting from zero.
    grid->addWidget(cell, static_cast<int>(index / 2), static_cast<int>(index % 2));
  }
  grid->setColumnStretch(0, 1);
  grid->setColumnStretch(1, 1);
}

void PaletteGrid::refresh() {
  for (ColorWell* well : wells_) well->update();
}

}  // namespace vesk
