#pragma once
// What the first-run window and Settings › General say beside the launcher's shortcut when
// the system refused to register it, most often because another program (the desktop's
// window menu on Alt+Space) holds it. Main thread only (showShortcutState); the text is pure.
#include <optional>
#include <string>

#include "foundation/key_combo.hpp"

namespace vesk {

class TokenLabel;

// "Another program uses Alt+Space. Choose another shortcut." while `refused` is the shortcut
// set now; nothing otherwise (a refusal of an earlier shortcut no longer counts).
std::optional<std::string> shortcutTakenMessage(const KeyCombo& hotkey, const std::optional<KeyCombo>& refused);

// Puts the message on `label` in the warning colour, or `usual` in the label's own colour.
void showShortcutState(TokenLabel& label, const std::optional<std::string>& taken, const std::string& usual);

}  // namespace vesk
