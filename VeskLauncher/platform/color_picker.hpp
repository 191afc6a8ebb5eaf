#pragma once
// Lets the user pick a colour, transparency included, in a modal picker. Main thread only;
// the picker runs its own event loop until it closes. The application uses QColorDialog
// (QtColorPicker); tests use ScriptedColorPicker.
#include <optional>
#include <string>

#include <QColor>

namespace vesk {

class ColorPicker {
 public:
  virtual ~ColorPicker() = default;
  // The chosen colour, starting from `initial`; nothing when the user cancelled.
  virtual std::optional<QColor> choose(const QColor& initial, const std::string& title) = 0;
};

}  // namespace vesk
