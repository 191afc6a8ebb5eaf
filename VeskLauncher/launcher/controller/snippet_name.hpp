#pragma once
// The name a clipboard entry's text gets when it is saved as a snippet: its first non-empty
// line, cut to 39 characters and "…" when longer than 40, counting characters as people see
// them (e + U+0301 is one, and so is 👍🏽). Pure; any thread.
#include <string>

namespace vesk::launcher {

std::string snippetName(const std::string& text);

}  // namespace vesk::launcher
