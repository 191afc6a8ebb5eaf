#include "content/clipboard_settings.hpp"

#include "foundation/json_read.hpp"

namespace vesk {

const std::vector<DefaultExcludedApplication>& defaultExcludedApplications() {
  static const std::vector<DefaultExcludedApplication> applications = {
      {"org.keepassxc.KeePassXC", "KeePassXC", "keepassxc"},
      {"com.bitwarden.desktop", "Bitwarden", "bitwarden"},
      {"1password", "1Password", "1password"},
      {"org.gnome.World.Secrets", "GNOME Secrets", "org.gnome.World.Secrets"},
      {"org.gnome.seahorse.Application", "Seahorse", "org.gnome.seahorse.Application"},
      {"org.kde.kwalletmanager5", "KWalletManager", "kwalletmanager"},
  };
  return applications;
}

const std::vector<std::string>& defaultExcludedBundleIDs() {
  static const std::vector<std::string> ids = [] {
    std::vector<std::string> out;
    for (const auto& application : defaultExcludedApplications()) out.emplace_back(application.bundleID);
    return out;
  }();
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
