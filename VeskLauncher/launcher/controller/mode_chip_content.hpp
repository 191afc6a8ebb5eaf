#pragma once
// What the chip in the search row says: the title of the result whose actions are open, or
// the active mode; nothing (the chip hides) in the plain search. Pure; any thread.
#include <optional>
#include <string>

#include "search/launcher_mode.hpp"

namespace vesk::launcher {

struct ModeChipContent {
  std::string symbol;
  std::string text;
  bool operator==(const ModeChipContent&) const = default;
};

// A title for the chip: line feeds become spaces, and a title of 23 characters or more is
// cut to its first 21 followed by "…", counting characters as people see them.
std::string chipTitle(const std::string& title);

// `actionsTitle` is the title of the row whose action list is open, if one is.
std::optional<ModeChipContent> modeChipContent(const std::optional<std::string>& actionsTitle,
                                               std::optional<LauncherMode> mode);

}  // namespace vesk::launcher
