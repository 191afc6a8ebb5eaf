#include "content/clipboard_settings.hpp"

#include "foundation/json_read.hpp"

namespace vesk {

const std::vector<std::string>& defaultExcludedBundleIDs() {
  static const std::vector<std::string> ids = {
      "com.1password.1password", "com.agilebits.onepassword7", "com.bitwarden.desktop",
      "com.apple.keychainaccess", "com.apple.Passwords",
  };
  return ids;
}

void to_json(nlohmann::json& j, const ClipboardSettings& settings) {
  j = nlohmann::json{
      {"enabled", settings.enabled},
      {"retentionDays", settings.retentionDays},
      {"includeImages", settings.includeImages},
      {"keepPinnedForever", settings.keepPinnedForever},
      {"excludedBundleIDs", settings.excludedBundleIDs},
      {"maxItems", settings.maxItems},
  };
}

void from_json(const nlohmann::json& j, ClipboardSettings& settings) {
  requireObject(j, "the clipboard settings");
  ClipboardSettings decoded;
  readLenient(j, "enabled", decoded.enabled);
  readLenient(j, "retentionDays", decoded.retentionDays);
  readLenient(j, "includeImages", decoded.includeImages);
  readLenient(j, "keepPinnedForever", decoded.keepPinnedForever);
  readLenientList(j, "excludedBundleIDs", decoded.excludedBundleIDs);
  readLenient(j, "maxItems", decoded.maxItems);
  settings = std::move(decoded);
}

}  // namespace vesk
