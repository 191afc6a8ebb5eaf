#pragma once
// What the shortcut recorder does with one key press while it records: a key with a modifier
// is recorded (Delete and Escape included); alone, Escape ends the recording unchanged,
// Delete and Forward Delete clear the shortcut where that is allowed (else they end it
// unchanged), a function key is recorded without modifiers, and any other key is refused
// with a beep while the recording goes on. Pure; any thread.
#include <optional>

#include "foundation/key_combo.hpp"

namespace vesk {

struct RecorderOutcome {
  enum class Kind {
    record,  // store `combo` and end
    clear,   // remove the shortcut and end
    finish,  // end without a change
    refuse,  // beep and go on recording
  };
  Kind kind = Kind::refuse;
  std::optional<KeyCombo> combo;
  bool operator==(const RecorderOutcome&) const = default;
};

RecorderOutcome recorderOutcome(const PressedKey& key, bool allowsClearing);

}  // namespace vesk
