#include "ui/session_texts.hpp"

#include "platform/desktop_key_syntax.hpp"

namespace vesk {

namespace {

using Shortcut = SessionAbilities::Shortcut;

std::string untilThen(const SessionAbilities& session, const std::string& keys) {
  if (!session.grabInX11Windows) return " Until then, " + keys + " does nothing.";
  return " Until then, " + keys + " works only while an X11 window has focus.";
}

}  // namespace

ShortcutReach shortcutReach(const SessionAbilities& session, const KeyCombo& hotkey, const std::string& command,
                            bool gnomeAdded) {
  const std::string keys = hotkey.displayString();
  const std::string noKeyOfItsOwn = " lets no application take a key for itself: ";
  ShortcutReach reach;
  switch (session.shortcut) {
    case Shortcut::grabbed:
      reach.detail = "Press it anywhere to open Vesk Launcher.";
      reach.reachesEverywhere = true;
      return reach;
    case Shortcut::desktopPortal:
      reach.detail = "The desktop holds it for Vesk Launcher: press it anywhere.";
      reach.reachesEverywhere = true;
      return reach;
    case Shortcut::gnomeSettings:
      reach.offer.kind = ShortcutOffer::Kind::gnomeButton;
      if (gnomeAdded) {
        reach.detail = "It is in GNOME\u2019s keyboard shortcuts: press it anywhere to open Vesk Launcher.";
        reach.reachesEverywhere = true;
        return reach;
      }
      reach.detail =
          "GNOME" + noKeyOfItsOwn + "add " + keys + " to GNOME\u2019s keyboard shortcuts." + untilThen(session, keys);
      return reach;
    case Shortcut::swayConfig:
      if (auto line = swayBindingLine(hotkey, command)) {
        reach.offer = {ShortcutOffer::Kind::lineToCopy, *line};
        reach.detail = "sway" + noKeyOfItsOwn + "add this line to ~/.config/sway/config, then run swaymsg reload." +
                       untilThen(session, keys);
        return reach;
      }
      break;
    case Shortcut::hyprlandConfig:
      if (auto line = hyprlandBindingLine(hotkey, command)) {
        reach.offer = {ShortcutOffer::Kind::lineToCopy, *line};
        reach.detail =
            "Hyprland" + noKeyOfItsOwn + "add this line to ~/.config/hypr/hyprland.conf." + untilThen(session, keys);
        return reach;
      }
      break;
    case Shortcut::desktopSettings: break;
  }
  reach.offer = {ShortcutOffer::Kind::lineToCopy, command};
  reach.detail = "This desktop" + noKeyOfItsOwn + "in its keyboard settings, add a shortcut on " + keys +
                 " that runs this command." + untilThen(session, keys);
  return reach;
}

std::string keywordsText(const SessionAbilities& session) {
  const std::string fromPanel =
      " Every snippet can still be inserted from the panel: type \u201Csnip \u201D, choose it and press Enter.";
  if (session.keywords == SessionAbilities::Keywords::x11Applications) {
    return "Keywords expand in X11 applications only: Wayland lets no program see the keys typed into others." +
           fromPanel;
  }
  return "Keywords do not expand in this session: Wayland lets no program see the keys typed into others." + fromPanel;
}

std::optional<std::string> clipboardExclusionsCaveat(const SessionAbilities& session) {
  if (session.activeApplicationKnown) return std::nullopt;
  return "This desktop does not say which application is active, so these exclusions cannot apply in this "
         "session.";
}

std::optional<std::string> snippetExclusionsCaveat(const SessionAbilities& session) {
  if (session.activeApplicationKnown) return std::nullopt;
  return "This desktop does not say which application is active, so exclusions cannot apply to Wayland "
         "applications in this session; keywords expand only in X11 applications, where they do.";
}

}  // namespace vesk
