#pragma once
// The application palette follows the colour scheme the desktop states: dark or light
// wherever the desktop says so, and the desktop's own Qt palette where it says nothing. Every
// window reads its colours from that palette (the panel's style, the settings' tokens, Qt's
// own drawing), so one change of it recolours them all while they are open. Main thread only.
#include <optional>

#include <QPalette>

#include "platform/color_scheme.hpp"

namespace vesk {

// The palette for a stated preference: the settings' dark or light colours; `desktop` (the
// palette the application started with) when there is no preference.
QPalette paletteForScheme(ColorSchemePreference preference, const QPalette& desktop);

// Sets the application palette from the preference at once and after each of its changes,
// while it lives, and puts the desktop's palette back when it goes. Made after the
// application object.
class SchemePalette {
 public:
  explicit SchemePalette(ColorScheme& scheme);
  ~SchemePalette();
  SchemePalette(const SchemePalette&) = delete;
  SchemePalette& operator=(const SchemePalette&) = delete;

 private:
  void apply();

  ColorScheme& scheme_;
  QPalette desktop_;
  // The preference last applied: an unchanged one leaves the palette, and the windows, alone.
  std::optional<ColorSchemePreference> applied_;
  Subscription subscription_;
};

}  // namespace vesk
