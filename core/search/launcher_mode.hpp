#pragma once
// The modes a short prefix typed at the start of the search field switches the launcher
// into, with what the launcher shows for each (chip title, symbol, field placeholder).
#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "search/search_item.hpp"

namespace vesk {

enum class LauncherMode { files, find, contents, clipboard, snippets, google };

inline constexpr std::array<LauncherMode, 6> kAllLauncherModes = {
    LauncherMode::files,     LauncherMode::find,     LauncherMode::contents,
    LauncherMode::clipboard, LauncherMode::snippets, LauncherMode::google,
};

std::string_view rawValue(LauncherMode mode);
// Exactly one of the six text values (case-sensitive).
std::optional<LauncherMode> launcherModeFromRawValue(std::string_view text);

std::string_view title(LauncherMode mode);
std::string_view symbolName(LauncherMode mode);
std::string_view placeholder(LauncherMode mode);

struct DetectedMode {
  LauncherMode mode;
  std::string rest;  // the typed text after the prefix, not trimmed
  bool operator==(const DetectedMode&) const = default;
};

// The mode whose prefix ("'", " ", "find ", "in ", "clip ", "snip ", "g ") begins the text,
// ignoring case, with the rest of the text as typed.
std::optional<DetectedMode> detectLauncherMode(std::string_view typed);

// The "Clipboard History" and "Snippets" rows that lead into their modes.
const std::vector<SearchItem>& launcherModeItems();

}  // namespace vesk
