/*
 * Builds the command rows anew on each call and returns them by value, wrapping every system
 * command and mode item in an IndexedItem.
 */
#include "search/command_catalog.hpp"

#include "search/launcher_mode.hpp"
#include "search/system_command.hpp"

namespace vesk {

std::vector<IndexedItem> commandCatalog() {
  std::vector<IndexedItem> catalog;
  catalog.reserve(kAllSystemCommands.size() + launcherModeItems().size());
  for (SystemCommand command : kAllSystemCommands) catalog.emplace_back(item(command));
  for (const SearchItem& modeItem : launcherModeItems()) catalog.emplace_back(modeItem);
  return catalog;
}

}  // namespace vesk
