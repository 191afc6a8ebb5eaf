#pragma once
// The launcher's mode prefixes as the Search pane's reference lists them: what to type, the
// mode's name and one line on what it does. Fixed texts, a description of the launcher's
// prefixes rather than read from them. Any thread.
#include <array>
#include <string_view>

namespace vesk {

struct PrefixInfo {
  std::string_view prefix;  // shown in a pill; also the entry's identity
  std::string_view title;
  std::string_view detail;
};

inline constexpr std::array<PrefixInfo, 8> kPrefixTable{{
    {"'", "Files", "Search only files and folders"},
    {"find", "Reveal", "Find a file and show it in its folder"},
    {"in", "Contents", "Search inside documents"},
    {"/  ~", "Browse", "Walk folders, Tab to go inside"},
    {"clip", "Clipboard", "Search and paste recent copies"},
    {"snip", "Snippets", "Search and paste a snippet"},
    {"g", "Web", "Google; add more in Web Searches"},
    {"12*7", "Calculator", "Maths and units, no prefix needed"},
}};

}  // namespace vesk
