#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace vesk {

// A password manager of the default lists: its desktop-file id, and the name and icon-theme
// name shown for it where it is not installed.
struct DefaultExcludedApplication {
  std::string_view bundleID;
  std::string_view name;
  std::string_view icon;
};
const std::vector<DefaultExcludedApplication>& defaultExcludedApplications();

// The password managers whose copies (and snippet expansions) are left alone unless the user
// says otherwise: the one default list shared by the clipboard and snippet settings, the ids
// of defaultExcludedApplications() in order.
const std::vector<std::string>& defaultExcludedBundleIDs();

// The clipboard section of the application settings ("clipboard" in settings.json).
struct ClipboardSettings {
  bool enabled = true;
  std::int64_t retentionDays = 30;  // entries older than this many days are pruned
  bool includeImages = true;
  bool keepPinnedForever = true;  // pinned entries never expire and survive clearing
  std::vector<std::string> excludedBundleIDs = defaultExcludedBundleIDs();
  std::int64_t maxItems = 200;  // unpinned entries kept

  bool operator==(const ClipboardSettings&) const = default;
};

// Writes all six keys. Reading is lenient: a missing or null key keeps its default, a value of
// the wrong type is a DecodeError.
void to_json(nlohmann::json& j, const ClipboardSettings& settings);
void from_json(const nlohmann::json& j, ClipboardSettings& settings);

}  // namespace vesk
