/*
 * Picks the configuration base folder, appends "Claude" and derives the display form from that
 * same path, so the two cannot disagree.
 */
#include "settings/panes/agents/claude_config_folder.hpp"

#include <cstdlib>

namespace vesk {

ClaudeConfigFolder claudeConfigFolder(const char* configHome, const char* home) {
  std::string homeFolder = home ? home : "";
  while (homeFolder.size() > 1 && homeFolder.ends_with('/')) homeFolder.pop_back();
  const std::filesystem::path base = configHome && *configHome == '/' ? std::filesystem::path(configHome)
                                                                      : std::filesystem::path(homeFolder) / ".config";
  ClaudeConfigFolder folder{(base / "Claude").lexically_normal(), {}};
  folder.shown = folder.path.string();
  // The added slash keeps siblings out: with home "/home/al", "/home/alan/.config/Claude" stays
  // whole while "/home/al/.config/Claude" becomes "~/.config/Claude". An empty home or "/"
  // shortens nothing.
  if (homeFolder.size() > 1 && folder.shown.starts_with(homeFolder + "/")) {
    folder.shown = "~" + folder.shown.substr(homeFolder.size());
  }
  return folder;
}

ClaudeConfigFolder claudeConfigFolder() {
  return claudeConfigFolder(std::getenv("XDG_CONFIG_HOME"), std::getenv("HOME"));
}

}  // namespace vesk
