#include "content/snippet_settings.hpp"

#include "foundation/json_fields.hpp"

namespace vesk {

namespace {

// Every key of the snippet settings, in the order of the record: read and written from here.
constexpr auto eachField = [](auto& settings, auto&& visit) {
  visit("autoExpand", settings.autoExpand);
  visit("requireWordBoundary", settings.requireWordBoundary);
  visit("restoreClipboard", settings.restoreClipboard);
  visit("excludedBundleIDs", settings.excludedBundleIDs);
  visit("launcherKeyword", settings.launcherKeyword);
};

}  // namespace

void to_json(nlohmann::json& j, const SnippetSettings& settings) { j = writeFields(settings, eachField); }

void from_json(const nlohmann::json& j, SnippetSettings& settings) {
  settings = readFields<SnippetSettings>(j, "the snippet settings", eachField);
}

}  // namespace vesk
