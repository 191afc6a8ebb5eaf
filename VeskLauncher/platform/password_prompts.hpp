#pragma once
// Windows that ask for a password, known by the class names of their windows (WM_CLASS):
// pinentry, polkit agents, the GNOME keyring prompter, ssh-askpass and screen lockers. X11
// cannot tell a password field inside an ordinary window, so the keyboard focus in one of
// these stands for secure input. Any thread.
#include <string_view>

namespace vesk {

// True when the window's instance or class name (either case) is a known password prompt's.
bool isPasswordPromptWindowClass(std::string_view instanceName, std::string_view className);

}  // namespace vesk
