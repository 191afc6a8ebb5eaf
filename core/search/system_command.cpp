/*
 * Keeps the texts and the confirmation flag of the system commands in one table and answers the
 * lookups from it. The enum value is the index into that table, so the rows must stand in the
 * enum's order. The case name ties the rest together: it is the JSON form, the launcher row's
 * argument and the text that leads back to the command.
 */
#include "search/system_command.hpp"

#include "search/case_name.hpp"

namespace vesk {

namespace {

struct CommandInfo {
  std::string_view rawValue;
  std::string_view title;
  std::string_view symbolName;
  std::vector<std::string> keywords;
  bool needsConfirmation;
};

// Built on the first call and kept, so the views and keyword references handed out stay valid. A
// new command needs its row here, its enum case and its place in kAllSystemCommands.
const std::array<CommandInfo, 10>& commandTable() {
  static const std::array<CommandInfo, 10> table = {{
      {"lock", "Lock Screen", "lock.fill", {"lock"}, false},
      {"sleep", "Sleep", "moon.zzz.fill", {"sleep"}, false},
      {"sleepDisplays", "Sleep Displays", "display", {"displaysleep", "screen off"}, false},
      {"screenSaver", "Start Screen Saver", "sparkles.tv", {"screensaver"}, false},
      {"emptyTrash", "Empty Trash", "trash.fill", {"trash", "empty"}, true},
      {"logOut", "Log Out", "rectangle.portrait.and.arrow.right", {"logout", "sign out"}, true},
      {"restart", "Restart", "arrow.clockwise", {"reboot"}, true},
      {"shutDown", "Shut Down", "power", {"shutdown", "power off"}, true},
      {"ejectAll", "Eject All Disks", "eject.fill", {"eject"}, false},
      {"toggleDarkMode", "Toggle Dark Mode", "circle.lefthalf.filled", {"dark", "light", "appearance"}, false},
  }};
  return table;
}

// No bounds check: the value must be a declared case. emptyTrash has the value 4 and so reads the
// fifth row.
const CommandInfo& infoOf(SystemCommand command) { return commandTable()[static_cast<std::size_t>(command)]; }

}  // namespace

std::string_view rawValue(SystemCommand command) { return infoOf(command).rawValue; }
std::string_view title(SystemCommand command) { return infoOf(command).title; }
std::string_view symbolName(SystemCommand command) { return infoOf(command).symbolName; }
const std::vector<std::string>& keywords(SystemCommand command) { return infoOf(command).keywords; }
bool needsConfirmation(SystemCommand command) { return infoOf(command).needsConfirmation; }

std::optional<SystemCommand> systemCommandFromRawValue(std::string_view text) {
  return caseNamed(kAllSystemCommands, text);
}

// The row owns copies of the texts. It does not say whether to ask first; that takes
// needsConfirmation.
SearchItem item(SystemCommand command) {
  const CommandInfo& info = infoOf(command);
  return SearchItem{
      .id = "cmd:" + std::string(info.rawValue),
      .title = std::string(info.title),
      .subtitle = "System command",
      .kind = ItemKind::systemCommand,
      .path = std::nullopt,
      .argument = std::string(info.rawValue),
      .keywords = info.keywords,
      .autocomplete = std::nullopt,
      .symbolName = std::string(info.symbolName),
      .isValid = true,
  };
}

// Stored by case name, so enum cases can move without changing saved JSON, but renaming a rawValue
// does change it.
void to_json(nlohmann::json& j, SystemCommand command) { j = std::string(rawValue(command)); }

void from_json(const nlohmann::json& j, SystemCommand& command) {
  command = decodeCaseName(j, kAllSystemCommands, "a system command");
}

}  // namespace vesk
