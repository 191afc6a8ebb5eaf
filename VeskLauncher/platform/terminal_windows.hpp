#pragma once
// Terminal emulators, known by the class names of their windows (WM_CLASS), and the key
// that pastes there. In a terminal Ctrl+C interrupts the running program and Ctrl+V pastes
// nothing. Any thread.
#include <cstdint>
#include <string_view>

namespace vesk {

// True when the window's instance or class name (either case) is a known terminal's.
bool isTerminalWindowClass(std::string_view instanceName, std::string_view className);

// A stored key code with the modifier flags of KeyPoster::postKey.
struct PasteKey {
  std::uint16_t keyCode;
  std::uint64_t flags;
};
// Ctrl+V; in a terminal Shift+Insert, with which xterm and VTE terminals paste the PRIMARY
// selection and Konsole the clipboard, so a paste into a terminal offers the text as both.
PasteKey pasteKey(bool terminal);

}  // namespace vesk
