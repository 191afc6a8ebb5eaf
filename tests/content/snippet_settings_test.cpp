/*
 * Checks that snippet settings survive reading and writing as JSON: missing and null keys take
 * defaults, wrong types throw DecodeError, and every key is written out.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "content/snippet_settings.hpp"
#include "foundation/json_file_store.hpp"
#include "foundation/json_read.hpp"
#include "support/temp_folder.hpp"

using namespace vesk;

TEST(SnippetSettings, EmptyObjectAndNullsTakeTheDefaults) {
  for (const char* text : {"{}", R"({"autoExpand":null,"requireWordBoundary":null,"restoreClipboard":null,
                                     "excludedBundleIDs":null,"launcherKeyword":null,"other":1})"}) {
    auto settings = json::parse(text).get<SnippetSettings>();
    EXPECT_TRUE(settings.autoExpand) << text;
    EXPECT_FALSE(settings.requireWordBoundary);
    EXPECT_TRUE(settings.restoreClipboard);
    EXPECT_EQ(settings.excludedBundleIDs, defaultExcludedBundleIDs());
    EXPECT_EQ(settings.excludedBundleIDs, defaultExcludedBundleIDs());
    EXPECT_EQ(settings.launcherKeyword, "snip");
    // Compares all fields at once with a default-constructed value, so the defaults used in
    // decoding cannot drift from those of the type.
    EXPECT_EQ(settings, SnippetSettings{});
  }
}

TEST(SnippetSettings, WrongTypesFailAndEveryKeyIsWritten) {
  // The number 0 is not taken for false, and a list in place of the object is refused as well.
  for (const char* text : {R"({"autoExpand":"yes"})", R"({"excludedBundleIDs":"x"})", R"({"launcherKeyword":1})",
                           R"({"requireWordBoundary":0})", "[]"}) {
    EXPECT_THROW(json::parse(text).get<SnippetSettings>(), DecodeError) << text;
  }
  auto settings = json::parse(R"({"requireWordBoundary":true,"excludedBundleIDs":[]})").get<SnippetSettings>();
  EXPECT_TRUE(settings.requireWordBoundary);
  EXPECT_TRUE(settings.excludedBundleIDs.empty()) << "an empty list is the user's choice, not a missing key";
  json written = settings;
  EXPECT_EQ(written, json::parse(R"({"autoExpand":true,"requireWordBoundary":true,"restoreClipboard":true,
                                     "excludedBundleIDs":[],"launcherKeyword":"snip"})"));
}

TEST(SnippetSettings, ComeBackEqualFromTheFile) {
  // Each field differs from its default, the three flags being exactly reversed, so a key dropped
  // in saving or loading would break the equality.
  SnippetSettings settings{false, true, false, {"org.keepassxc.KeePassXC.desktop", "\u00E9"}, "s"};
  vesk::testing::TempFolder folder;
  JSONFileStore<SnippetSettings>("settings.json", folder.path()).save(settings);
  EXPECT_EQ(JSONFileStore<SnippetSettings>("settings.json", folder.path()).load(), settings);
}
