#pragma once
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "content/clipboard_settings.hpp"

namespace vesk {

// The snippet section of the application settings ("snippets" in settings.json).
struct SnippetSettings {
  bool autoExpand = true;            // expansion while typing is on at all
  bool requireWordBoundary = false;  // a trigger expands only after a character that is no letter or number
  bool restoreClipboard = true;      // the clipboard is put back after text was pasted through it
  std::vector<std::string> excludedBundleIDs = defaultExcludedBundleIDs();  // nothing expands in these
  std::string launcherKeyword = "snip";

  bool operator==(const SnippetSettings&) const = default;
};

// Writes all five keys. Reading is lenient: a missing or null key keeps its default, a value of
// the wrong type is a DecodeError.
void to_json(nlohmann::json& j, const SnippetSettings& settings);
void from_json(const nlohmann::json& j, SnippetSettings& settings);

}  // namespace vesk
