#pragma once
// The twelve colours of one palette as a two-column grid of colour wells with their names,
// 12 points between the columns and 6 between the rows. A picked colour replaces its one
// slot in the palette as the binding reads it at that moment, and the whole palette is
// written back; the binding's owner stores it. Shows the binding's palette at every paint.
// Main thread only; the picker outlives the grid.
#include <array>

#include <QWidget>

#include "content/theme_palette.hpp"
#include "ui/binding.hpp"

namespace vesk {

class ColorPicker;
class ColorWell;
class TokenLabel;

class PaletteGrid final : public QWidget {
 public:
  PaletteGrid(Binding<ThemePalette> palette, ColorPicker& picker, QWidget* parent = nullptr);

  ColorWell* well(std::size_t index) const { return wells_[index]; }
  TokenLabel* title(std::size_t index) const { return titles_[index]; }
  // Repaints the wells from the binding.
  void refresh();

 private:
  Binding<ThemePalette> palette_;
  std::array<ColorWell*, 12> wells_{};
  std::array<TokenLabel*, 12> titles_{};
};

}  // namespace vesk
