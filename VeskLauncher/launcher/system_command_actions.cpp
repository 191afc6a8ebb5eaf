// The system commands of the launcher, carried out through session and desktop tools.
#include <cctype>
#include <cstdlib>

#include "foundation/text.hpp"
#include "launcher/item_actions.hpp"

namespace vesk {
namespace {

// The cast matters where char is signed: tolower is undefined for negative values other than EOF,
// and bytes of UTF-8 text can be negative.
std::string lowercased(std::string_view text) {
  std::string out(text);
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

}  // namespace

AlertText confirmationText(SystemCommand command) {
  // A title of "Restart" gives the heading "Restart?" and the sentence "Vesk Launcher will restart
  // now."
  std::string name(title(command));
  return AlertText{name + "?", "Vesk Launcher will " + lowercased(name) + " now."};
}

bool ItemActions::confirmSystemCommand(SystemCommand command) {
  return services_.alerts.confirm(confirmationText(command), std::string(title(command)), "Cancel");
}

void ItemActions::runSystemCommand(SystemCommand command) {
  // A declined dialog ends here, before anything has run; commands that need no confirmation never
  // open one.
  if (needsConfirmation(command) && !confirmSystemCommand(command)) return;
  switch (command) {
    case SystemCommand::lock: return runProcess("loginctl", {"lock-session"});
    case SystemCommand::sleep: return runProcess("systemctl", {"suspend"});
    case SystemCommand::sleepDisplays: return runProcess("xset", {"dpms", "force", "off"});
    case SystemCommand::screenSaver: return runProcess("xdg-screensaver", {"activate"});
    case SystemCommand::emptyTrash: return emptyTrash();
    case SystemCommand::logOut: {
      // Without a session id loginctl would end nothing we can name; so nothing runs.
      const char* session = std::getenv("XDG_SESSION_ID");
      // An unset variable and an empty one are treated alike.
      if (session && *session) runProcess("loginctl", {"terminate-session", session});
      return;
    }
    case SystemCommand::restart: return runProcess("systemctl", {"reboot"});
    case SystemCommand::shutDown: return runProcess("systemctl", {"poweroff"});
    case SystemCommand::ejectAll: return services_.workspace.ejectAll();
    case SystemCommand::toggleDarkMode: return toggleDarkMode();
  }
}

// An emptied Trash says nothing, as the desktop's own does; what stayed is said.
void ItemActions::emptyTrash() {
  // The callback holds a reference to the notifications rather than to this object, so the
  // notifications must still exist when it runs.
  services_.workspace.emptyTrash([&notifications = services_.notifications](std::vector<TrashProblem> problems) {
    if (problems.empty()) return;
    const TrashNotice notice = trashNotice(problems);
    notifications.post(notice.title, notice.body);
  });
}

TrashNotice trashNotice(const std::vector<TrashProblem>& problems) {
  auto quoted = [](const std::string& name) { return "\u201c" + name + "\u201d"; };
  // A lone problem with a name gets a notice of its own, with the reason as body; a lone one
  // without a name goes through the list below.
  if (problems.size() == 1 && !problems.front().name.empty()) {
    const TrashProblem& problem = problems.front();
    return {
        quoted(problem.name) + (problem.mountPoint ? " was left in the Trash" : " could not be deleted from the Trash"),
        problem.reason};
  }
  // At most five problems get a line each and the rest are only counted. Seven ordinary problems
  // and one entry with unlisted 4 give five lines and "and 6 more": two over the limit plus four.
  constexpr std::size_t shown = 5;
  std::string body;
  std::size_t listed = 0;
  std::size_t more = 0;
  for (const TrashProblem& problem : problems) {
    // Such an entry stands for several problems: only its number is added, and its name and reason
    // are not shown.
    if (problem.unlisted > 0) {
      more += problem.unlisted;
    } else if (listed == shown) {
      ++more;
    } else {
      if (!body.empty()) body += "\n";
      // Without a name the reason stands alone, so no empty quotes appear.
      body += problem.name.empty() ? problem.reason : quoted(problem.name) + ": " + problem.reason;
      ++listed;
    }
  }
  if (more > 0) body += "\nand " + std::to_string(more) + " more";
  return {"The Trash could not be emptied completely", body};
}

// GNOME's colour scheme, read first: dark becomes the default scheme, anything else dark.
// A desktop without that setting (gsettings fails) is left alone.
void ItemActions::toggleDarkMode() {
  ProcessLauncher& processes = services_.processes;
  processes.run(
      "gsettings", {"get", "org.gnome.desktop.interface", "color-scheme"}, [&processes](const ProcessOutput& output) {
        if (!output.started || output.exitCode != 0) return;
        // gsettings prints a string value in single quotes with a newline after it, so the output
        // is trimmed and the quotes are part of the comparison.
        bool dark = text::trimmedWhitespaceAndNewlines(output.standardOutput) == "'prefer-dark'";
        processes.start("gsettings",
                        {"set", "org.gnome.desktop.interface", "color-scheme", dark ? "default" : "prefer-dark"});
      });
}

}  // namespace vesk
