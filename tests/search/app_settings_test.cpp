/*
 * Pins how application settings move between memory, JSON text and a file on disk. The first three
 * tests decode text directly to check defaults, partial input and rejected input. The rest go
 * through a store on a temporary folder, writing a file, loading it, saving and reading again,
 * mostly with a second store so that the answer must come from disk. Checks lean on whole-struct
 * equality, so a field that drifts anywhere in the nested records fails them.
 */
#include "search/app_settings.hpp"

#include <gtest/gtest.h>

#include "support/file_bytes.hpp"

#include <fstream>
#include <sstream>

#include "foundation/json_read.hpp"
#include "support/temp_folder.hpp"

namespace vesk {
namespace {

using M = KeyCombo::Modifiers;
using testing::contents;

// Goes from text to settings without a store, so a decoding error reaches the caller as an
// exception instead of ending up in lastError().
AppSettings decode(const std::string& text) { return parseJson(text).get<AppSettings>(); }

TEST(AppSettings, DefaultsAreWhatAnEmptyOrAllNullFileGives) {
  const AppSettings defaults;
  // The extra parentheses keep the comma inside the braces from being read as a macro argument
  // separator.
  EXPECT_EQ(defaults.hotkey, (KeyCombo{49, M::command})) << "Ctrl+Space";
  EXPECT_EQ(defaults.themeID, "liquid-glass");
  EXPECT_FALSE(defaults.launchAtLogin);
  EXPECT_TRUE(defaults.showMenuBarIcon);
  EXPECT_TRUE(defaults.learningEnabled);
  EXPECT_EQ(defaults.keepQuerySeconds, 0.0);
  EXPECT_EQ(defaults.verticalPosition, 0.22);
  EXPECT_EQ(defaults.search, SearchSettings::defaults());
  EXPECT_EQ(defaults.snippets, (SnippetSettings{true, false, true, defaultExcludedBundleIDs(), "snip"}));
  EXPECT_EQ(defaults.clipboard, (ClipboardSettings{true, 30, true, true, defaultExcludedBundleIDs(), 200}));
  EXPECT_FALSE(defaults.hasCompletedOnboarding);

  // The literals above fix what the defaults are; from here the struct itself is the reference, so
  // absent and null fields are both held to those same values.
  EXPECT_EQ(decode("{}"), defaults);
  EXPECT_EQ(decode(R"({"hotkey":null,"themeID":null,"launchAtLogin":null,"showMenuBarIcon":null,
                       "learningEnabled":null,"keepQuerySeconds":null,"verticalPosition":null,
                       "search":null,"snippets":null,"clipboard":null,"hasCompletedOnboarding":null})"),
            defaults);
}

TEST(AppSettings, ReadsWhatIsThereAndKeepsDefaultsForTheRest) {
  struct Case {
    const char* file;
    AppSettings expected;
  };
  // Starts from the defaults and applies one change, so a case lists only what its text sets and
  // equality proves that the rest stayed untouched.
  auto with = [](auto change) {
    AppSettings settings;
    change(settings);
    return settings;
  };
  const Case cases[] = {
      {R"({"hotkey":{"keyCode":40,"modifiers":9}})", with([](AppSettings& s) {
         // The stored modifiers are a bit set: 9 in the text is command and shift combined.
         s.hotkey = KeyCombo{40, M::command | M::shift};
       })},
      // Taken as they are: nothing is clamped.
      {R"({"verticalPosition":1.5,"keepQuerySeconds":-3,"themeID":"no-such-theme"})", with([](AppSettings& s) {
         s.verticalPosition = 1.5;
         s.keepQuerySeconds = -3;
         s.themeID = "no-such-theme";
       })},
      // Nested records are lenient too: a missing list keeps the built-in web searches.
      {R"({"search":{"maxResults":4},"clipboard":{"retentionDays":7},"snippets":{"launcherKeyword":"s"}})",
       with([](AppSettings& s) {
         s.search.maxResults = 4;
         s.clipboard.retentionDays = 7;
         s.snippets.launcherKeyword = "s";
       })},
      // Keys this version does not know are ignored.
      {R"({"futureSwitch":true,"hasCompletedOnboarding":true})",
       with([](AppSettings& s) { s.hasCompletedOnboarding = true; })},
  };
  for (const Case& c : cases) EXPECT_EQ(decode(c.file), c.expected) << c.file;
}

TEST(AppSettings, AWrongValueAnywhereFailsTheWholeFile) {
  // Leniency covers missing and null fields, not wrong ones. Nothing is converted: 1 is not a
  // boolean, "5" is not a number and 2.5 is not an item count. An unknown category name fails too,
  // and a hotkey must be complete, so a keyCode without modifiers is refused.
  const char* files[] = {
      R"([])",
      R"({"launchAtLogin":"yes"})",
      R"({"showMenuBarIcon":1})",
      R"({"themeID":7})",
      R"({"keepQuerySeconds":"5"})",
      R"({"hotkey":{"keyCode":40}})",
      R"({"search":[]})",
      R"({"search":{"fileCategories":["spreadsheets"]}})",
      R"({"snippets":{"autoExpand":"no"}})",
      R"({"clipboard":{"maxItems":2.5}})",
  };
  for (const char* file : files) EXPECT_THROW(decode(file), DecodeError) << file;

  // Keys are read in field order, so the first wrong field is the one named.
  try {
    // Both values are wrong, and hasCompletedOnboarding comes first in the text, so an error
    // naming launchAtLogin shows that the order is the decoder's and not the file's.
    decode(R"({"hasCompletedOnboarding":3,"launchAtLogin":"yes"})");
    // Reached only if nothing was thrown; without it the test would pass silently in that case.
    ADD_FAILURE() << "expected a decoding error";
  } catch (const DecodeError& e) {
    EXPECT_NE(std::string(e.what()).find("launchAtLogin"), std::string::npos) << e.what();
  }
}

TEST(AppSettings, AnUndecodableFileIsSetAsideAndTheFirstSaveWritesAFreshOne) {
  testing::TempFolder folder;
  const std::string bad = R"({"launchAtLogin":"yes","themeID":"nord"})";
  // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
  // file before the store opens it. Binary mode keeps the bytes exact for the comparison with the
  // set-aside copy.
  std::ofstream(folder / kSettingsFileName, std::ios::binary) << bad;

  SettingsFileStore store(kSettingsFileName, folder.path());
  EXPECT_FALSE(store.load());
  // Must stop the test when there is no error, because the next line dereferences it.
  ASSERT_TRUE(store.lastError());
  EXPECT_EQ(store.lastError()->kind, StoreError::Kind::decoding);
  EXPECT_EQ(contents(folder / "settings.json.corrupt"), bad);
  EXPECT_FALSE(std::filesystem::exists(folder / "settings.json"));

  store.save(AppSettings{});
  // load() returns an optional, and an empty one never equals a value, so this also fails if
  // nothing could be read.
  EXPECT_EQ(SettingsFileStore(kSettingsFileName, folder.path()).load(), AppSettings{});
  EXPECT_EQ(contents(folder / "settings.json.corrupt"), bad);
}

TEST(AppSettings, AFileWrittenWithOlderDefaultsKeepsEveryStoredValue) {
  // Repeats the ids of the file text below in the same order, since vector equality depends on
  // order.
  const std::vector<std::string> oldExcluded = {"com.1password.1password", "com.agilebits.onepassword7",
                                                "com.bitwarden.desktop", "com.apple.keychainaccess",
                                                "com.apple.Passwords"};
  const WebSearch oldMaps{"maps", "maps", "Apple Maps", "maps://?q={query}", true, false};
  const std::string file = R"({"hotkey":{"keyCode":49,"modifiers":2},
    "snippets":{"excludedBundleIDs":["com.1password.1password","com.agilebits.onepassword7","com.bitwarden.desktop",
                                     "com.apple.keychainaccess","com.apple.Passwords"]},
    "clipboard":{"excludedBundleIDs":["com.1password.1password","com.agilebits.onepassword7","com.bitwarden.desktop",
                                      "com.apple.keychainaccess","com.apple.Passwords"]},
    "search":{"excludedPaths":["~/Library","~/.Trash"],
              "webSearches":[{"id":"maps","keyword":"maps","name":"Apple Maps","url":"maps://?q={query}",
                              "isEnabled":true,"isFallback":false}]}})";
  testing::TempFolder folder;
  std::ofstream(folder / kSettingsFileName, std::ios::binary) << file;
  SettingsFileStore store(kSettingsFileName, folder.path());
  const std::optional<AppSettings> read = store.load();
  ASSERT_TRUE(read);
  const AppSettings& loaded = *read;
  // Modifiers 2 is option, while the default hotkey uses command with the same key, so falling
  // back to the default would show here.
  EXPECT_EQ(loaded.hotkey, (KeyCombo{49, M::option}));
  EXPECT_EQ(loaded.hotkey.displayString(), "Alt+Space");
  EXPECT_EQ(loaded.snippets.excludedBundleIDs, oldExcluded);
  EXPECT_EQ(loaded.clipboard.excludedBundleIDs, oldExcluded);
  EXPECT_EQ(loaded.search.excludedPaths, (std::vector<std::string>{"~/Library", "~/.Trash"}));
  // The stored one-entry list comes back as exactly that entry, with no built-in searches merged
  // in.
  EXPECT_EQ(loaded.search.webSearches, std::vector<WebSearch>{oldMaps});

  // Saving writes them back as they were read.
  store.save(loaded);
  EXPECT_EQ(SettingsFileStore(kSettingsFileName, folder.path()).load(), loaded);
  // Parses the saved file directly, so the next checks see what was written and not what a load
  // might fill in.
  const json written = parseJson(contents(folder / "settings.json"));
  EXPECT_EQ(written["clipboard"]["excludedBundleIDs"], json(oldExcluded));
  EXPECT_EQ(written["search"]["webSearches"][0]["url"], "maps://?q={query}");
}

TEST(AppSettings, SavedSettingsLoadBackEqualThroughANewStore) {
  // Top-level fields get values other than their defaults; one lost in saving or loading would
  // return as its default and break the equality at the end.
  AppSettings custom;
  custom.hotkey = KeyCombo{40, M::command | M::shift};
  custom.themeID = "nord";
  custom.launchAtLogin = true;
  custom.showMenuBarIcon = false;
  custom.learningEnabled = false;
  custom.keepQuerySeconds = 12.5;
  custom.verticalPosition = 0.1;
  custom.search.maxResults = 20;
  custom.search.fileScopes = {"~/Documents", "/srv/share"};
  custom.search.webSearches = {};  // an empty list must stay empty, not fall back to the defaults
  custom.search.showHiddenFiles = true;
  custom.snippets.requireWordBoundary = true;
  custom.snippets.excludedBundleIDs = {};
  custom.clipboard.maxItems = 1000;
  custom.hasCompletedOnboarding = true;

  for (const AppSettings& settings : {AppSettings{}, custom}) {
    // A new folder for each round, so the second cannot pass by reading the file of the first.
    testing::TempFolder folder;
    SettingsFileStore(kSettingsFileName, folder.path()).save(settings);

    json written = parseJson(contents(folder / "settings.json"));
    std::vector<std::string> keys;
    for (const auto& item : written.items()) keys.push_back(item.key());
    // The whole list is compared, so a missing, extra or renamed key fails. The round with plain
    // defaults expects the same keys, which means default values are written out too.
    EXPECT_EQ(keys, (std::vector<std::string>{"clipboard", "hasCompletedOnboarding", "hotkey", "keepQuerySeconds",
                                              "launchAtLogin", "learningEnabled", "search", "showMenuBarIcon",
                                              "snippets", "themeID", "verticalPosition"}));

    EXPECT_EQ(SettingsFileStore(kSettingsFileName, folder.path()).load(), settings);
  }
}

}  // namespace
}  // namespace vesk
