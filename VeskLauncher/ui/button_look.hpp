#pragma once
// The look of the small push buttons of the settings: plain, destructive (danger-red text)
// or prominent (white on the accent, whether destructive or not). Pure; any thread.
namespace vesk {

struct ButtonLook {
  enum class Text { fg, danger, white };
  Text text = Text::fg;
  bool accentFill = false;  // the accent colour, else the control fill
  bool border = true;       // a hairline in the control border colour inside the edge
  bool semibold = false;
  bool operator==(const ButtonLook&) const = default;
};

ButtonLook buttonLook(bool prominent, bool destructive);

}  // namespace vesk
