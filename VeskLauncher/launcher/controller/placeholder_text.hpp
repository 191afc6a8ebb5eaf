#pragma once
// The search field's placeholder for the launcher's state. Pure; any thread.
#include <optional>
#include <string>

#include "search/launcher_mode.hpp"

namespace vesk::launcher {

std::string placeholderText(bool actionsOpen, std::optional<LauncherMode> mode);

}  // namespace vesk::launcher
