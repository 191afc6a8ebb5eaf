#pragma once
// The installed applications as the test lists them, by bundle id and by entry file.
#include <map>

#include "platform/app_catalog.hpp"

namespace vesk::testing {

class MemoryAppCatalog final : public AppCatalog {
 public:
  std::optional<CatalogApplication> application(const std::string& bundleID) const override {
    auto found = applications.find(bundleID);
    if (found == applications.end()) return std::nullopt;
    return found->second;
  }
  std::optional<std::string> bundleIDOfFile(const std::filesystem::path& file) const override {
    for (const auto& [id, app] : applications) {
      if (app.file == file) return id;
    }
    return std::nullopt;
  }

  std::optional<std::string> defaultApplication(const std::string& contentType) const override {
    auto found = defaults.find(contentType);
    if (found == defaults.end()) return std::nullopt;
    return found->second;
  }

  // Adds an application whose entry is "/usr/share/applications/<id>.desktop".
  void install(const std::string& bundleID, const std::string& name, const std::string& icon = "") {
    applications[bundleID] = {name, icon, "/usr/share/applications/" + bundleID + ".desktop"};
  }

  std::map<std::string, CatalogApplication> applications;
  std::map<std::string, std::string> defaults;  // content type -> bundle id
};

}  // namespace vesk::testing
