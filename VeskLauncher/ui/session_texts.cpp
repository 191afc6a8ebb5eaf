/*
 * Turns what is known of the session into sentences for the user, by joining fixed fragments
 * around the key, the command and the desktop's answer. shortcutReach chooses by the way the
 * session can take the shortcut, hands the portal case to portalReach, and lets untilThen say what
 * the key does before the user has acted. The other functions choose by where keywords expand,
 * which secure fields can be told apart and whether the active application is known. Nothing is
 * stored between calls: the same arguments give the same text.
 */
#include "ui/session_texts.hpp"

#include <cctype>

#include "platform/desktop_key_syntax.hpp"

namespace vesk {

namespace {

using Shortcut = SessionAbilities::Shortcut;

// "Ctrl+Space" and "CTRL + space" read the same.
std::string comparable(const std::string& keys) {
  // Only spaces and case are evened out: "CTRL + space" becomes "ctrl+space", but "Ctrl+Alt+K" and
  // "Alt+Ctrl+K" stay different because the order of the parts is kept.
  std::string folded;
  for (char c : keys) {
    // std::tolower is undefined for negative values other than EOF, which a plain char can hold
    // for non-ASCII bytes, hence the cast first.
    if (c != ' ') folded += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  }
  return folded;
}

// The result begins with a space because callers append it straight after a finished sentence.
std::string untilThen(const SessionAbilities& session, const std::string& keys) {
  if (!session.grabInX11Windows) return " Until then, " + keys + " does nothing.";
  return " Until then, " + keys + " works only while an X11 window has focus.";
}

// What the desktop's portal answered, or that it has not yet.
ShortcutReach portalReach(const SessionAbilities& session, const std::string& keys, const std::string& command,
                          const std::optional<DesktopBinding>& binding) {
  ShortcutReach reach;
  // A key held elsewhere reads like a request still waiting for its answer: no warning and no
  // offer. Testing for the missing binding first is what allows the dereferences here and below.
  if (!binding || binding->outcome == DesktopBinding::Outcome::heldElsewhere) {
    reach.detail = "Vesk Launcher is asking the desktop to bind " + keys + "; confirm it if the desktop asks." +
                   untilThen(session, keys);
    return reach;
  }
  // Whatever outcome passes this block is treated as a refusal, so a new kind of outcome needs its
  // own branch before the end of it.
  if (binding->outcome == DesktopBinding::Outcome::bound) {
    reach.reachesEverywhere = true;
    // The desktop may have bound another key than the one asked for. For keys "Ctrl+Space", a
    // trigger "CTRL + space" or an empty one gives the first sentence, while "Alt+Space" gives the
    // second, which names both keys.
    if (binding->trigger.empty() || comparable(binding->trigger) == comparable(keys)) {
      reach.detail = "Bound by the desktop: press " + keys + " anywhere to open Vesk Launcher.";
    } else {
      reach.detail = "Bound by the desktop to " + binding->trigger + " instead of " + keys +
                     ": press it anywhere to open Vesk Launcher.";
    }
    return reach;
  }
  // Refused: recording asks again; the desktop's own settings can still run the command.
  reach.warning = true;
  reach.offer = {ShortcutOffer::Kind::lineToCopy, command};
  // The reason is set between a colon and a full stop, so it reads best as a phrase without its
  // own final stop.
  reach.detail = "The desktop did not bind " + keys + ": " + binding->reason +
                 ". Record the shortcut again to ask once more, or add a shortcut in the desktop\u2019s keyboard "
                 "settings that runs this command." +
                 untilThen(session, keys);
  return reach;
}

}  // namespace

// Cases with advice of their own return from inside the switch. Those that break out of it share
// the general advice at the end, which offers the bare command for the desktop's keyboard
// settings.
ShortcutReach shortcutReach(const SessionAbilities& session, const KeyCombo& hotkey, const DesktopShortcut& desktop) {
  const std::string keys = hotkey.displayString();
  const std::string& command = desktop.command;
  // Glue between a desktop's name and an instruction: it starts with a space and ends with a colon
  // and a space, as in "sway lets no application take a key for itself: add this line to ...".
  const std::string noKeyOfItsOwn = " lets no application take a key for itself: ";
  ShortcutReach reach;
  switch (session.shortcut) {
    case Shortcut::grabbed:
      reach.detail = kShortcutGrabbedDetail;
      reach.reachesEverywhere = true;
      return reach;
    case Shortcut::desktopPortal: return portalReach(session, keys, command, desktop.binding);
    case Shortcut::gnomeSettings:
      // Set before gnomeAdded is looked at, so the offer is the button in both states; the
      // sentence and reachesEverywhere tell them apart.
      reach.offer.kind = ShortcutOffer::Kind::gnomeButton;
      if (desktop.gnomeAdded) {
        reach.detail = "It is in GNOME\u2019s keyboard shortcuts: press it anywhere to open Vesk Launcher.";
        reach.reachesEverywhere = true;
        return reach;
      }
      reach.detail =
          "GNOME" + noKeyOfItsOwn + "add " + keys + " to GNOME\u2019s keyboard shortcuts." + untilThen(session, keys);
      return reach;
    case Shortcut::swayConfig:
      // A hotkey for which no sway line can be made leaves the switch and gets the general advice
      // instead of an empty line to copy.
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
  // Reached by desktops with settings of their own and by sway or Hyprland when no binding line
  // came back. The command alone is offered here, as the user enters the key separately.
  reach.offer = {ShortcutOffer::Kind::lineToCopy, command};
  reach.detail = "This desktop" + noKeyOfItsOwn + "in its keyboard settings, add a shortcut on " + keys +
                 " that runs this command." + untilThen(session, keys);
  return reach;
}

std::string keywordsText(const SessionAbilities& session) {
  const std::string fromPanel =
      " Every snippet can still be inserted from the panel: type \u201Csnip \u201D, choose it and press Enter.";
  // Every value but x11Applications gets the last sentence, even `everywhere`, which is why this
  // must not be asked for a session where keywords expand anywhere.
  if (session.keywords == SessionAbilities::Keywords::x11Applications) {
    return "Keywords expand in X11 applications only: Wayland lets no program see the keys typed into others." +
           fromPanel;
  }
  return "Keywords do not expand in this session: Wayland lets no program see the keys typed into others." + fromPanel;
}

std::string expansionSkipsText(const SessionAbilities& session) {
  std::string text = "Password managers are excluded by default.";
  // Where no keyword expands there is nothing to skip, so the prompts and password fields go
  // unmentioned.
  if (session.keywords == SessionAbilities::Keywords::nowhere) return text;
  // Left without a full stop, because each of the three endings below continues or closes this
  // sentence.
  text += " Password prompts (pinentry, polkit, keyrings, ssh-askpass) and screen lockers are always skipped";
  const SecureFieldReach& reach = session.secureFields;
  // The bus is tested first, since accessibilityOn matters only where there is a bus. The endings
  // run from no password field recognised, through GTK applications alone, to GTK, Qt and
  // browsers.
  if (!reach.accessibilityBus) {
    return text +
           ". Password fields inside other windows cannot be told apart in this session, which has no accessibility "
           "bus: keywords can expand there.";
  }
  if (reach.accessibilityOn) return text + ", and so are the password fields of GTK and Qt applications and browsers.";
  return text +
         ", and so are the password fields of GTK applications. Qt applications and browsers show theirs only while "
         "the desktop\u2019s accessibility support is on; it is off, so keywords can expand in them.";
}

std::string aboutText(const SessionAbilities& session) {
  std::string snippets;
  // There is no default, so compilers that warn about unhandled enumerators point here when one is
  // added; without a case, `snippets` would stay empty and leave a hole in the sentence.
  switch (session.keywords) {
    case SessionAbilities::Keywords::everywhere: snippets = "snippets that expand anywhere"; break;
    case SessionAbilities::Keywords::x11Applications:
      snippets = "snippets that expand in X11 apps and go anywhere from the panel";
      break;
    case SessionAbilities::Keywords::nowhere: snippets = "snippets you insert from the panel"; break;
  }
  return "Fast app and file search that learns, " + snippets + ", and workflows you wire up visually.";
}

std::string snippetsSubtitle(const SessionAbilities& session) {
  switch (session.keywords) {
    case SessionAbilities::Keywords::everywhere: return "Expand text anywhere";
    case SessionAbilities::Keywords::x11Applications: return "Expand text in X11 apps, insert any from the panel";
    // Leaves the switch for the return below it, which also gives the function a value on every
    // path.
    case SessionAbilities::Keywords::nowhere: break;
  }
  return "Insert text from the panel";
}

std::optional<std::string> clipboardExclusionsCaveat(const SessionAbilities& session) {
  if (session.activeApplicationKnown) return std::nullopt;
  return "This desktop does not say which application is active, so these exclusions cannot apply in this "
         "session.";
}

// Milder than the clipboard's caveat: there the exclusions cannot apply at all, here they still
// hold for X11 applications.
std::optional<std::string> snippetExclusionsCaveat(const SessionAbilities& session) {
  if (session.activeApplicationKnown) return std::nullopt;
  return "This desktop does not say which application is active, so exclusions cannot apply to Wayland "
         "applications in this session; keywords expand only in X11 applications, where they do.";
}

}  // namespace vesk
