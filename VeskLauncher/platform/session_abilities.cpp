#include "platform/session_abilities.hpp"

#include "foundation/text.hpp"

namespace vesk {

bool namesDesktop(std::string_view currentDesktop, std::string_view desktop) {
  while (!currentDesktop.empty()) {
    const std::size_t colon = currentDesktop.find(':');
    const std::string_view name = currentDesktop.substr(0, colon);
    if (text::asciiLowercased(name) == text::asciiLowercased(desktop)) return true;
    if (colon == std::string_view::npos) break;
    currentDesktop.remove_prefix(colon + 1);
  }
  return false;
}

namespace {

bool tilingWindowManager(const SessionFacts& facts) {
  if (facts.swaySocket || facts.hyprlandInstance || facts.i3Socket) return true;
  for (const char* name : {"sway", "i3", "Hyprland", "river"})
    if (namesDesktop(facts.currentDesktop, name)) return true;
  return false;
}

}  // namespace

SessionAbilities sessionAbilities(const SessionFacts& facts) {
  using Shortcut = SessionAbilities::Shortcut;
  SessionAbilities abilities;
  abilities.trayHost = facts.trayHost;
  abilities.secureFields = facts.secureFields;
  abilities.tilingWindows = tilingWindowManager(facts);
  if (!facts.wayland) return abilities;

  abilities.grabInX11Windows = facts.windowsOnX11;
  // No Wayland compositor lets a program watch keys typed into others; the X server of
  // Xwayland still shows the keys typed into its own windows.
  abilities.keywords =
      facts.windowsOnX11 ? SessionAbilities::Keywords::x11Applications : SessionAbilities::Keywords::nowhere;
  abilities.activeApplicationKnown = facts.activeApplicationKnown;
  // The GlobalShortcuts portal binds a key only where the compositor's own portal backend
  // serves it: KDE Plasma, GNOME 48 and later, Hyprland. GNOME up to 47 and the wlroots portal
  // have none; an interface offered there is another desktop's backend, which this compositor
  // does not hear. A GNOME whose shell has not said its version is taken for one without.
  const bool portal = facts.globalShortcutsPortal.value_or(false);
  if (facts.gnomeShellMajor || namesDesktop(facts.currentDesktop, "GNOME")) {
    abilities.shortcut =
        portal && facts.gnomeShellMajor.value_or(0) >= 48 ? Shortcut::desktopPortal : Shortcut::gnomeSettings;
  } else if (facts.swaySocket || namesDesktop(facts.currentDesktop, "sway")) {
    abilities.shortcut = Shortcut::swayConfig;
  } else if (facts.hyprlandInstance || namesDesktop(facts.currentDesktop, "Hyprland")) {
    abilities.shortcut = portal ? Shortcut::desktopPortal : Shortcut::hyprlandConfig;
  } else {
    abilities.shortcut = portal ? Shortcut::desktopPortal : Shortcut::desktopSettings;
  }
  return abilities;
}

}  // namespace vesk
