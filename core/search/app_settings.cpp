#include "search/app_settings.hpp"

#include "foundation/json_fields.hpp"

namespace vesk {

namespace {

// Every key of the settings file, in the order of the record: read and written from here.
constexpr auto eachField = [](auto& settings, auto&& visit) {
  visit("hotkey", settings.hotkey);
  visit("themeID", settings.themeID);
  visit("launchAtLogin", settings.launchAtLogin);
  visit("showMenuBarIcon", settings.showMenuBarIcon);
  visit("learningEnabled", settings.learningEnabled);
  visit("keepQuerySeconds", settings.keepQuerySeconds);
  visit("verticalPosition", settings.verticalPosition);
  visit("search", settings.search);
  visit("snippets", settings.snippets);
  visit("clipboard", settings.clipboard);
  visit("hasCompletedOnboarding", settings.hasCompletedOnboarding);
};

}  // namespace

void to_json(nlohmann::json& j, const AppSettings& settings) { j = writeFields(settings, eachField); }

void from_json(const nlohmann::json& j, AppSettings& settings) {
  settings = readFields<AppSettings>(j, "the settings", eachField);
}

}  // namespace vesk
