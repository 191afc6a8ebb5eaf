#pragma once
// Terminal emulators, known by the class names of their windows (WM_CLASS), and the key
// that pastes into the active window. In a terminal Ctrl+C interrupts the running program
// and Ctrl+V pastes nothing. Any thread.
#include <cstdint>
#include <optional>
#include <string_view>

#include "platform/active_application.hpp"

namespace vesk {

// True when the window's instance or class name (either case) is a known terminal's.
bool isTerminalWindowClass(std::string_view instanceName, std::string_view className);

// The active application's target; unknown where the desktop does not say which application
// is active (GNOME's native windows).
PasteTarget pasteTargetOf(const std::optional<ActiveApplication>& active);

// A stored key code with the modifier flags of KeyPoster::postKey.
struct PasteKey {
  std::uint16_t keyCode;
  std::uint64_t flags;
  bool operator==(const PasteKey&) const = default;
};
// Ctrl+V for an ordinary application. Elsewhere Shift+Insert, which pastes in terminals and in
// text fields alike: xterm, VTE terminals and foot paste the PRIMARY selection with it, Konsole
// the clipboard, GTK and Qt text fields the clipboard; so such a paste offers the text as both
// (pasteOffersSelection).
PasteKey pasteKey(PasteTarget target);
inline bool pasteOffersSelection(PasteTarget target) { return target != PasteTarget::ordinary; }

}  // namespace vesk
