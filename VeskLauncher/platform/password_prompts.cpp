/*
 * Decides by name whether a window belongs to a password prompt. Either of its two class names is
 * enough, and each is lower-cased before it is compared.
 */
#include "platform/password_prompts.hpp"

#include <array>

#include "foundation/text.hpp"

namespace vesk {

namespace {

// Lower-cased WM_CLASS names. Every pinentry variant ("pinentry-gtk-2", "pinentry-qt", ...)
// is caught by its common beginning.
constexpr std::string_view pinentry = "pinentry";
// Entries must be written in lower case, because only the window's name is lowered. The array's
// size has to grow with the list, or a new entry does not compile.
constexpr std::array<std::string_view, 30> promptClasses = {
    // polkit authentication agents
    "polkit-gnome-authentication-agent-1",
    "polkit-kde-authentication-agent-1",
    "polkit-mate-authentication-agent-1",
    "org.kde.polkit-kde-authentication-agent-1",
    "lxpolkit",
    "xfce-polkit",
    "lxqt-policykit-agent",
    "cinnamon-polkit-agent",
    // keyring prompters
    "gcr-prompter",
    "gnome-keyring-prompt",
    "kwalletd5",
    "kwalletd6",
    // ssh-askpass and its relatives
    "ssh-askpass",
    "x11-ssh-askpass",
    "ksshaskpass",
    "gnome-ssh-askpass",
    "lxqt-openssh-askpass",
    "ssh-askpass-fullscreen",
    // screen lockers
    "xscreensaver",
    "i3lock",
    "slock",
    "xsecurelock",
    "light-locker",
    "xlock",
    "xtrlock",
    "gnome-screensaver",
    "mate-screensaver",
    "cinnamon-screensaver",
    "xfce4-screensaver",
    "kscreenlocker_greet",
};

bool isPromptName(std::string_view name) {
  if (name.empty()) return false;
  std::string lowered = text::lowercased(name);
  if (lowered.starts_with(pinentry)) return true;
  // Whole names are compared here: "XLock" matches "xlock", but "xlock-helper" does not. Only
  // pinentry goes by its beginning.
  for (std::string_view known : promptClasses) {
    if (lowered == known) return true;
  }
  return false;
}

}  // namespace

bool isPasswordPromptWindowClass(std::string_view instanceName, std::string_view className) {
  return isPromptName(instanceName) || isPromptName(className);
}

}  // namespace vesk
