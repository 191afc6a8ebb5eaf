/*
 * Derives an application's shown name, falling back to its bundle id.
 */
#include "settings/lists/app_display_name.hpp"

namespace vesk {

std::string appDisplayName(const std::string& bundleID, const std::optional<CatalogApplication>& application) {
  if (!application) return bundleID;
  std::string name = application->name;
  // "Notes.app.app" loses both endings, one per pass, and becomes "Notes".
  for (auto at = name.find(".app"); at != std::string::npos; at = name.find(".app", at)) name.erase(at, 4);
  return name;
}

}  // namespace vesk
