/*
 * Chooses the search field's hint: an open action list wins over the mode, and no mode gives the
 * general text.
 */
#include "launcher/controller/placeholder_text.hpp"

namespace vesk::launcher {

std::string placeholderText(bool actionsOpen, std::optional<LauncherMode> mode) {
  if (actionsOpen) return "Search actions…";
  if (!mode) return "Search apps, files and commands";
  switch (*mode) {
    case LauncherMode::files: return "Search files";
    case LauncherMode::find: return "Find a file to reveal";
    case LauncherMode::contents: return "Search inside files";
    case LauncherMode::clipboard: return "Search clipboard history";
    case LauncherMode::snippets: return "Search snippets";
    case LauncherMode::google: return "Search Google";
  }
  // Catches a mode value without a case above, which would otherwise run off the end of the
  // function.
  return "Search apps, files and commands";
}

}  // namespace vesk::launcher
