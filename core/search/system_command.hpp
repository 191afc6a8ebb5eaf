#pragma once
// The ten system commands the launcher offers (lock, sleep, log out...). Running one is the
// application's work; here they are data and launcher rows.
#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "search/search_item.hpp"

namespace vesk {

enum class SystemCommand {
  lock,
  sleep,
  sleepDisplays,
  screenSaver,
  emptyTrash,
  logOut,
  restart,
  shutDown,
  ejectAll,
  toggleDarkMode,
};

inline constexpr std::array<SystemCommand, 10> kAllSystemCommands = {
    SystemCommand::lock,       SystemCommand::sleep,          SystemCommand::sleepDisplays, SystemCommand::screenSaver,
    SystemCommand::emptyTrash, SystemCommand::logOut,         SystemCommand::restart,       SystemCommand::shutDown,
    SystemCommand::ejectAll,   SystemCommand::toggleDarkMode,
};

// The case name ("emptyTrash"), and back: exactly a case name, case-sensitive.
std::string_view rawValue(SystemCommand command);
std::optional<SystemCommand> systemCommandFromRawValue(std::string_view text);

std::string_view title(SystemCommand command);
std::string_view symbolName(SystemCommand command);
const std::vector<std::string>& keywords(SystemCommand command);
// Empty Trash, Log Out, Restart and Shut Down ask the user first.
bool needsConfirmation(SystemCommand command);

// The launcher row: id "cmd:" + case name, the case name as argument.
SearchItem item(SystemCommand command);

void to_json(nlohmann::json& j, SystemCommand command);
void from_json(const nlohmann::json& j, SystemCommand& command);

}  // namespace vesk
