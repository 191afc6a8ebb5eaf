#pragma once
// Terminal emulators, known by the class names of their windows (WM_CLASS). In a terminal
// Ctrl+C interrupts the running program and Ctrl+V pastes nothing. Any thread.
#include <string_view>

namespace vesk {

// True when the window's instance or class name (either case) is a known terminal's.
bool isTerminalWindowClass(std::string_view instanceName, std::string_view className);

}  // namespace vesk
