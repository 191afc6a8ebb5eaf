#pragma once
// Everything the user sets, held as one record: the root of "settings.json" in the data folder.
#include <string>

#include <nlohmann/json.hpp>

#include "content/clipboard_settings.hpp"
#include "content/snippet_settings.hpp"
#include "foundation/json_file_store.hpp"
#include "foundation/key_combo.hpp"
#include "search/search_settings.hpp"

namespace vesk {

struct AppSettings {
  KeyCombo hotkey = KeyCombo::defaultHotkey;  // shows and hides the launcher
  std::string themeID = "liquid-glass";       // a built-in theme or one of the user's own
  bool launchAtLogin = false;
  bool showMenuBarIcon = true;
  bool learningEnabled = true;     // picks are recorded and learned boosts applied
  double keepQuerySeconds = 0;     // how long the last query survives hiding the launcher; 0 keeps none
  double verticalPosition = 0.22;  // the panel's top edge, as a fraction of the screen's height from its top
  SearchSettings search = SearchSettings::defaults();
  SnippetSettings snippets;
  ClipboardSettings clipboard;
  bool hasCompletedOnboarding = false;  // while false the first-run guide is shown at start

  bool operator==(const AppSettings&) const = default;
};

// Writes all eleven keys. Reading is lenient at every level: a missing or null key keeps its
// default, unknown keys are ignored, and a value of the wrong type anywhere is a DecodeError.
// Values are taken as they are, without clamping.
void to_json(nlohmann::json& j, const AppSettings& settings);
void from_json(const nlohmann::json& j, AppSettings& settings);

// The settings are read and written only through this store; callers start from the default
// value when its load gives nothing.
inline constexpr const char* kSettingsFileName = "settings.json";
// A settings file holds a few kilobytes; a larger one than this is set aside unread.
inline constexpr std::uint64_t kSettingsFileMaxBytes = std::uint64_t{16} << 20;
using SettingsFileStore = JSONFileStore<AppSettings>;

}  // namespace vesk
