#pragma once
// The editor of one custom theme, 380 points wide beside the theme gallery: a live
// miniature of the edited theme, then the theme's name with "Done", and the sections
// "Background" (material), "Size" (six sliders, two switches), "Colours" (the light or dark
// palette) and "More" (subtitle, border, appearance, font). Every control writes through the
// theme's access the moment the user changes it; nothing is clamped, checked or saved here,
// and "Done" only calls onDone. Whether the dark colours are edited is the editor's own state,
// Light in every new editor. Main thread only; the picker and symbols outlive the editor.
#include <array>
#include <functional>

#include <QWidget>

#include "settings/panes/appearance/editor/editor_segmented.hpp"
#include "settings/panes/appearance/editor/theme_access.hpp"

class QAbstractButton;

namespace vesk {

class ColorPicker;
class ControlButton;
class FittedThemePreview;
class PaletteGrid;
class PlainTextField;
class SliderRow;
class SymbolIcons;
class VeskSwitch;

struct ThemeEditorServices {
  SymbolIcons& symbols;
  ColorPicker& colorPicker;
};

class ThemeEditor final : public QWidget {
 public:
  static constexpr int kWidth = 380;

  ThemeEditor(ThemeAccess theme, std::function<void()> onDone, ThemeEditorServices services, QWidget* parent = nullptr);

  // Shows the theme as it is now stored, writing nothing.
  void refresh();

  bool editingDark() const { return editingDark_; }
  FittedThemePreview* preview() const { return preview_; }
  PlainTextField* nameField() const { return name_; }
  ControlButton* doneButton() const { return done_; }
  SegmentedBar* materialControl() const { return material_; }
  // The rows of "Size" and then of "More", in order.
  const std::array<SliderRow*, 8>& sliders() const { return sliders_; }
  SliderRow* slider(const QString& label) const;
  VeskSwitch* shortcutsSwitch() const { return shortcuts_; }
  SegmentedBar* coloursControl() const { return colours_; }
  PaletteGrid* paletteGrid() const { return palette_; }
  QAbstractButton* useLightButton() const { return useLight_; }
  SegmentedBar* appearanceControl() const { return appearance_; }
  PlainTextField* fontField() const { return font_; }

 protected:
  bool event(QEvent* event) override;

 private:
  QWidget* makeNameRow();
  QWidget* makeBackground();
  QWidget* makeSize();
  QWidget* makeColours(ColorPicker& picker);
  QWidget* makeMore();
  QWidget* sliderRow(std::size_t index);
  // One change of the theme, then everything shown again.
  void write(const std::function<void(Theme&)>& change);
  // The stored theme, or the last one shown once it is gone.
  Theme current() const;
  bool windowIsDark() const;

  ThemeAccess theme_;
  std::function<void()> onDone_;
  bool editingDark_ = false;
  Theme lastShown_;

  FittedThemePreview* preview_ = nullptr;
  PlainTextField* name_ = nullptr;
  ControlButton* done_ = nullptr;
  SegmentedBar* material_ = nullptr;
  std::array<SliderRow*, 8> sliders_{};
  VeskSwitch* shortcuts_ = nullptr;
  VeskSwitch* subtitles_ = nullptr;
  SegmentedBar* colours_ = nullptr;
  PaletteGrid* palette_ = nullptr;
  QAbstractButton* useLight_ = nullptr;
  SegmentedBar* appearance_ = nullptr;
  PlainTextField* font_ = nullptr;
};

}  // namespace vesk
