#pragma once
// Claude Desktop's folder on this system: ${XDG_CONFIG_HOME:-~/.config}/Claude, and the way
// the pane writes it for the user, with the home folder as "~". Pure apart from
// claudeConfigFolder(), which reads this process's environment; any thread.
#include <filesystem>
#include <string>

namespace vesk {

struct ClaudeConfigFolder {
  std::filesystem::path path;  // what "Show Claude's Config Folder" opens
  std::string shown;           // "~/.config/Claude"

  bool operator==(const ClaudeConfigFolder&) const = default;
};

// From given values of XDG_CONFIG_HOME and HOME (null when unset; a relative
// XDG_CONFIG_HOME counts as unset, as the base-directory rules say).
ClaudeConfigFolder claudeConfigFolder(const char* configHome, const char* home);
// The same from this process's environment.
ClaudeConfigFolder claudeConfigFolder();

}  // namespace vesk
