/*
 * Supplies the default list of excluded applications and the JSON form of the clipboard settings.
 * The id list is derived from the application list, so a password manager is added in one place.
 * Reading and writing both go through eachField, which keeps the two directions on the same keys.
 */
#include "content/clipboard_settings.hpp"

#include "foundation/json_fields.hpp"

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
  // Built on first use, so it is ready whenever a ClipboardSettings is constructed, as that
  // record's default member value calls this function.
  static const std::vector<std::string> ids = [] {
    std::vector<std::string> out;
    for (const auto& application : defaultExcludedApplications()) out.emplace_back(application.bundleID);
    return out;
  }();
  return ids;
}

namespace {

// Every key of the clipboard settings, in the order of the record: read and written from here.
constexpr auto eachField = [](auto& settings, auto&& visit) {
  // The strings are the keys in the stored file: renaming one makes existing files fall back to
  // the default for that setting. The generic parameter accepts const settings for writing and
  // mutable ones for reading.
  visit("enabled", settings.enabled);
  visit("retentionDays", settings.retentionDays);
  visit("includeImages", settings.includeImages);
  visit("keepPinnedForever", settings.keepPinnedForever);
  visit("excludedBundleIDs", settings.excludedBundleIDs);
  visit("maxItems", settings.maxItems);
};

}  // namespace

void to_json(nlohmann::json& j, const ClipboardSettings& settings) { j = writeFields(settings, eachField); }

void from_json(const nlohmann::json& j, ClipboardSettings& settings) {
  settings = readFields<ClipboardSettings>(j, "the clipboard settings", eachField);
}

}  // namespace vesk
