/*
 * Recognises a mode from the prefix of the typed text and supplies the texts shown for it.
 * detectLauncherMode() walks the prefix table and hands back the mode with the remaining text; the
 * text getters look the mode up in a second table by its enum value. The two launcher rows lead
 * into the same path, as their autocomplete texts are themselves prefixes from the first table.
 */
#include "search/launcher_mode.hpp"

#include "foundation/text.hpp"
#include "search/case_name.hpp"
#include "search/character_prefix.hpp"

namespace vesk {

namespace {

struct ModeTexts {
  std::string_view rawValue;
  std::string_view title;
  std::string_view symbolName;
  std::string_view placeholder;
};

// Rows must stand in the order of LauncherMode, because textsOf() uses the enum's value as the
// index; a row out of place would give a mode another mode's texts.
constexpr std::array<ModeTexts, 6> kModeTexts = {{
    {"files", "Files", "doc", "Search files"},
    {"find", "Find Files", "folder", "Find a file to reveal"},
    {"contents", "In files", "doc.text.magnifyingglass", "Search inside files"},
    {"clipboard", "Clipboard", "doc.on.clipboard", "Search clipboard history"},
    {"snippets", "Snippets", "text.quote", "Search snippets"},
    {"google", "Google", "globe", "Search Google"},
}};

const ModeTexts& textsOf(LauncherMode mode) { return kModeTexts[static_cast<std::size_t>(mode)]; }

// The word prefixes end in a space, so "google" or "clipboard" switches no mode. No prefix begins
// another; should one ever do so, the longer must come first, because the first match wins.
struct ModePrefix {
  std::string_view prefix;
  LauncherMode mode;
};

// Tested in this order.
constexpr std::array<ModePrefix, 7> kModePrefixes = {{
    {"'", LauncherMode::files},
    {" ", LauncherMode::files},
    {"find ", LauncherMode::find},
    {"in ", LauncherMode::contents},
    {"clip ", LauncherMode::clipboard},
    {"snip ", LauncherMode::snippets},
    {"g ", LauncherMode::google},
}};

}  // namespace

std::string_view rawValue(LauncherMode mode) { return textsOf(mode).rawValue; }
std::string_view title(LauncherMode mode) { return textsOf(mode).title; }
std::string_view symbolName(LauncherMode mode) { return textsOf(mode).symbolName; }
std::string_view placeholder(LauncherMode mode) { return textsOf(mode).placeholder; }

std::optional<LauncherMode> launcherModeFromRawValue(std::string_view text) {
  return caseNamed(kAllLauncherModes, text);
}

std::optional<DetectedMode> detectLauncherMode(std::string_view typed) {
  // Lowered once for all rows. "Clip Notes" gives the clipboard mode with "Notes" as the rest, its
  // capital kept.
  const std::string lowered = text::lowercased(typed);
  for (const auto& row : kModePrefixes) {
    if (auto rest = droppingCharacterPrefix(typed, lowered, row.prefix))
      return DetectedMode{row.mode, std::move(*rest)};
  }
  return std::nullopt;
}

// Built on the first call and kept until the program ends, so callers may hold the reference. Each
// autocomplete text must stay equal to a prefix in kModePrefixes, trailing space included, or
// completing the row would not enter its mode.
const std::vector<SearchItem>& launcherModeItems() {
  static const std::vector<SearchItem> items = {
      SearchItem{
          .id = "mode:clipboard",
          .title = "Clipboard History",
          .subtitle = "Search everything you've copied",
          .kind = ItemKind::systemCommand,
          .path = std::nullopt,
          .argument = std::nullopt,
          .keywords = {"clip", "clipboard", "pasteboard"},
          .autocomplete = "clip ",
          .symbolName = "doc.on.clipboard",
          .isValid = false,
      },
      SearchItem{
          .id = "mode:snippets",
          .title = "Snippets",
          .subtitle = "Search and paste your snippets",
          .kind = ItemKind::systemCommand,
          .path = std::nullopt,
          .argument = std::nullopt,
          .keywords = {"snip", "snippet"},
          .autocomplete = "snip ",
          .symbolName = "text.quote",
          .isValid = false,
      },
  };
  return items;
}

}  // namespace vesk
