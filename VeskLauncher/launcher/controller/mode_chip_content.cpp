/*
 * Chooses the chip's symbol and text, with an open action list taking precedence over the active
 * mode.
 */
#include "launcher/controller/mode_chip_content.hpp"

#include "foundation/text.hpp"

namespace vesk::launcher {

std::string chipTitle(const std::string& title) {
  std::string text = title;
  for (char& c : text)
    if (c == '\n') c = ' ';
  // A title of 22 characters stays whole, while one of 23 becomes 21 plus the ellipsis, so the
  // result never exceeds 22 characters.
  if (text::characterCount(text) >= 23) return text::prefixCharacters(text, 21) + "…";
  return text;
}

std::optional<ModeChipContent> modeChipContent(const std::optional<std::string>& actionsTitle,
                                               std::optional<LauncherMode> mode) {
  if (actionsTitle) return ModeChipContent{"bolt.fill", chipTitle(*actionsTitle)};
  if (!mode) return std::nullopt;
  switch (*mode) {
    case LauncherMode::files: return ModeChipContent{"doc", "Files"};
    case LauncherMode::find: return ModeChipContent{"folder", "Find Files"};
    case LauncherMode::contents: return ModeChipContent{"doc.text.magnifyingglass", "In files"};
    case LauncherMode::clipboard: return ModeChipContent{"doc.on.clipboard", "Clipboard"};
    case LauncherMode::snippets: return ModeChipContent{"text.quote", "Snippets"};
    case LauncherMode::google: return ModeChipContent{"globe", "Google"};
  }
  // Reached only by a value outside the cases above; a new mode needs its own case or its chip
  // stays hidden.
  return std::nullopt;
}

}  // namespace vesk::launcher
