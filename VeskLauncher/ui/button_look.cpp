/*
 * Maps the two button flags to a ButtonLook; prominent is tested first, so it overrides
 * destructive.
 */
#include "ui/button_look.hpp"

namespace vesk {

ButtonLook buttonLook(bool prominent, bool destructive) {
  if (prominent) return ButtonLook{ButtonLook::Text::white, true, false, true};
  return ButtonLook{destructive ? ButtonLook::Text::danger : ButtonLook::Text::fg, false, true, false};
}

}  // namespace vesk
