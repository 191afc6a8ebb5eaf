/*
 * Picks the key that pastes into a window and recognises terminals by name. Both window names go
 * through one lookup in a fixed table, and one match is enough. The key depends only on the
 * PasteTarget passed in, which pasteTargetOf() takes from the active application. No state is kept
 * between calls.
 */
#include "platform/terminal_windows.hpp"

#include <array>

#include "foundation/text.hpp"
#include "platform/key_poster.hpp"

namespace vesk {

namespace {

// Lower-cased WM_CLASS names of terminal emulators.
constexpr std::array<std::string_view, 40> terminalClasses = {
    "xterm",
    "uxterm",
    "gnome-terminal",
    "gnome-terminal-server",
    "org.gnome.terminal",
    "org.gnome.console",
    "kgx",
    "org.gnome.ptyxis",
    "ptyxis",
    "konsole",
    "org.kde.konsole",
    "yakuake",
    "xfce4-terminal",
    "mate-terminal",
    "lxterminal",
    "qterminal",
    "terminator",
    "tilix",
    "com.gexperts.tilix",
    "guake",
    "tilda",
    "kitty",
    "alacritty",
    "org.wezfurlong.wezterm",
    "wezterm",
    "foot",
    "footclient",
    "urxvt",
    "rxvt",
    "st",
    "st-256color",
    "sakura",
    "terminology",
    "cool-retro-term",
    "termite",
    "eterm",
    "hyper",
    "ghostty",
    "com.mitchellh.ghostty",
    "deepin-terminal",
};

// Whole names are compared, so "XTerm" matches but "xterm-dev" does not. Only the argument is
// lowered, so a table entry with a capital would never match.
bool isTerminalName(std::string_view name) {
  if (name.empty()) return false;
  std::string lowered = text::lowercased(name);
  for (std::string_view known : terminalClasses) {
    if (lowered == known) return true;
  }
  return false;
}

}  // namespace

bool isTerminalWindowClass(std::string_view instanceName, std::string_view className) {
  return isTerminalName(instanceName) || isTerminalName(className);
}

PasteTarget pasteTargetOf(const std::optional<ActiveApplication>& active) {
  return active ? active->pasteTarget : PasteTarget::unknown;
}

PasteKey pasteKey(PasteTarget target) {
  constexpr std::uint16_t keyV = 9, keyInsert = 114;
  // An unknown target takes the same branch as a terminal.
  return target == PasteTarget::ordinary ? PasteKey{keyV, EventFlags::command} : PasteKey{keyInsert, EventFlags::shift};
}

}  // namespace vesk
