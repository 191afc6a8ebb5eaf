#pragma once
// What the first-run window's shortcut capture does with one key press: any key held with a
// modifier is recorded (Escape included); alone, Escape cancels, a function key is recorded
// without modifiers, and any other key is refused with a beep while the capture goes on.
// Unlike the settings' recorder, Delete alone clears nothing here: the launcher shortcut
// cannot be removed. Pure; any thread.
#include <optional>

#include "foundation/key_combo.hpp"

namespace vesk {

struct CaptureOutcome {
  enum class Kind {
    report,  // end the capture, reporting `combo` (nothing for a cancellation)
    refuse,  // beep and go on capturing
  };
  Kind kind = Kind::refuse;
  std::optional<KeyCombo> combo;
  bool operator==(const CaptureOutcome&) const = default;
};

CaptureOutcome captureOutcome(const PressedKey& key);

}  // namespace vesk
