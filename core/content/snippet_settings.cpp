#include "content/snippet_settings.hpp"

#include "foundation/json_read.hpp"

namespace vesk {

void to_json(nlohmann::json& j, const SnippetSettings& settings) {
  j = nlohmann::json{
      {"autoExpand", settings.autoExpand},
      {"requireWordBoundary", settings.requireWordBoundary},
      {"restoreClipboard", settings.restoreClipboard},
      {"excludedBundleIDs", settings.excludedBundleIDs},
      {"launcherKeyword", settings.launcherKeyword},
  };
}

void from_json(const nlohmann::json& j, SnippetSettings& settings) {
  requireObject(j, "the snippet settings");
  SnippetSettings decoded;
  readLenient(j, "autoExpand", decoded.autoExpand);
  readLenient(j, "requireWordBoundary", decoded.requireWordBoundary);
  readLenient(j, "restoreClipboard", decoded.restoreClipboard);
  readLenientList(j, "excludedBundleIDs", decoded.excludedBundleIDs);
  readLenient(j, "launcherKeyword", decoded.launcherKeyword);
  settings = std::move(decoded);
}

}  // namespace vesk
