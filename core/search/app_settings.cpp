#include "search/app_settings.hpp"

#include "foundation/json_read.hpp"

namespace vesk {

void to_json(nlohmann::json& j, const AppSettings& settings) {
  j = json{
      {"hotkey", settings.hotkey},
      {"themeID", settings.themeID},
      {"launchAtLogin", settings.launchAtLogin},
      {"showMenuBarIcon", settings.showMenuBarIcon},
      {"learningEnabled", settings.learningEnabled},
      {"keepQuerySeconds", settings.keepQuerySeconds},
      {"verticalPosition", settings.verticalPosition},
      {"search", settings.search},
      {"snippets", settings.snippets},
      {"clipboard", settings.clipboard},
      {"hasCompletedOnboarding", settings.hasCompletedOnboarding},
  };
}

void from_json(const nlohmann::json& j, AppSettings& settings) {
  requireObject(j, "the settings");
  AppSettings read;
  readLenient(j, "hotkey", read.hotkey);
  readLenient(j, "themeID", read.themeID);
  readLenient(j, "launchAtLogin", read.launchAtLogin);
  readLenient(j, "showMenuBarIcon", read.showMenuBarIcon);
  readLenient(j, "learningEnabled", read.learningEnabled);
  readLenient(j, "keepQuerySeconds", read.keepQuerySeconds);
  readLenient(j, "verticalPosition", read.verticalPosition);
  readLenient(j, "search", read.search);
  readLenient(j, "snippets", read.snippets);
  readLenient(j, "clipboard", read.clipboard);
  readLenient(j, "hasCompletedOnboarding", read.hasCompletedOnboarding);
  settings = std::move(read);
}

}  // namespace vesk
