#pragma once
// The desktop's settings panes and the launcher's own commands (the system commands and the
// rows that lead into the clipboard and snippet modes), ranked together in one section.
// Main thread only, as the engine that holds it.
#include <vector>

#include "search/command_catalog.hpp"
#include "search/item_catalog.hpp"

namespace vesk {

class SettingsCommandSource {
 public:
  SettingsCommandSource() : commands_(commandCatalog()) {}

  const ItemCatalog& systemSettings() const { return systemSettings_; }
  void setSystemSettings(const std::vector<SearchItem>& items) { systemSettings_ = ItemCatalog(items); }
  const ItemCatalog& commands() const { return commands_; }

 private:
  ItemCatalog systemSettings_;
  ItemCatalog commands_;
};

}  // namespace vesk
