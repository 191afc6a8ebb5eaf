/*
 * Checks how typed text switches the launcher into a mode, how the list of modes stays in step
 * with its texts, and what two kinds of ready-made rows hold. The detection table feeds
 * detectLauncherMode, and the mode-row test feeds each row's completion back through the same
 * function, so a changed prefix has to change on both sides. The tests share no variables and can
 * run in any order.
 */
#include "search/launcher_mode.hpp"

#include <algorithm>
#include <set>
#include <string>
#include <string_view>

#include <gtest/gtest.h>

#include "search/ranked_result.hpp"

namespace vesk {
namespace {

using std::nullopt;

// Prefixes match in either case and end in one plain space, which is dropped while the rest is
// kept as typed: "In  Budget " leaves " Budget ". A leading space or quote means files, and what
// follows it is not read for a second prefix, so "'find x" leaves "find x". A word without its
// space, or followed by a tab, gives no mode.
TEST(LauncherMode, DetectsPrefixes) {
  struct Case {
    const char* typed;
    std::optional<DetectedMode> expected;
  };
  const Case cases[] = {
      {"Find report", DetectedMode{LauncherMode::find, "report"}},
      {"FIND ", DetectedMode{LauncherMode::find, ""}},
      {"  x", DetectedMode{LauncherMode::files, " x"}},
      {"'", DetectedMode{LauncherMode::files, ""}},
      {"'find x", DetectedMode{LauncherMode::files, "find x"}},
      {"in budget", DetectedMode{LauncherMode::contents, "budget"}},
      {"In  Budget ", DetectedMode{LauncherMode::contents, " Budget "}},
      {"clip ", DetectedMode{LauncherMode::clipboard, ""}},
      {"Snip sig", DetectedMode{LauncherMode::snippets, "sig"}},
      {"g weather", DetectedMode{LauncherMode::google, "weather"}},
      {"G Wetter in Köln", DetectedMode{LauncherMode::google, "Wetter in Köln"}},
      {"in", nullopt},
      {"g", nullopt},
      {"find", nullopt},
      {"findx", nullopt},
      {"open x", nullopt},
      {"g\tweather", nullopt},
      {"clipboard", nullopt},
      {"", nullopt},
      {"/Users", nullopt},
      // A space carrying a combining mark is another character.
      {"g \u0301x", nullopt},
      {" \u0301", nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(detectLauncherMode(c.typed), c.expected) << "'" << c.typed << "'";
}

TEST(LauncherMode, EveryModeHasItsOwnTextsAndReadsBackFromItsValue) {
  // A set drops equal entries, so its size matches the number of modes only if no two share a
  // text. The sets hold views, so the texts have to outlive the calls that return them.
  std::set<std::string_view> raws, titles, placeholders;
  for (std::size_t i = 0; i < kAllLauncherModes.size(); ++i) {
    const LauncherMode mode = kAllLauncherModes[i];
    EXPECT_EQ(static_cast<std::size_t>(mode), i) << "listed in the enumeration's order";
    EXPECT_EQ(launcherModeFromRawValue(rawValue(mode)), mode) << rawValue(mode);
    EXPECT_FALSE(symbolName(mode).empty()) << rawValue(mode);
    raws.insert(rawValue(mode));
    titles.insert(title(mode));
    placeholders.insert(placeholder(mode));
  }
  EXPECT_EQ(raws.size(), kAllLauncherModes.size());
  EXPECT_EQ(titles.size(), kAllLauncherModes.size()) << "each chip says which mode it is";
  EXPECT_EQ(placeholders.size(), kAllLauncherModes.size());
  EXPECT_FALSE(titles.contains("")) << "no chip without a title";
  EXPECT_FALSE(placeholders.contains(""));
  // The value is exact: the stored settings name a mode by it.
  EXPECT_EQ(launcherModeFromRawValue("Files"), nullopt);
  EXPECT_EQ(launcherModeFromRawValue("files "), nullopt);
  EXPECT_EQ(launcherModeFromRawValue(""), nullopt);
}

TEST(LauncherMode, ModeRowsCompleteIntoTheirPrefix) {
  const auto& items = launcherModeItems();
  // Stops the test on another count, since the loop below indexes the two-entry array by row.
  ASSERT_EQ(items.size(), 2u);
  EXPECT_EQ(&launcherModeItems(), &items) << "built once and shared";

  const LauncherMode modes[] = {LauncherMode::clipboard, LauncherMode::snippets};
  for (std::size_t i = 0; i < items.size(); ++i) {
    const SearchItem& item = items[i];
    const LauncherMode mode = modes[i];
    EXPECT_EQ(item.id, "mode:" + std::string(rawValue(mode)));
    EXPECT_EQ(item.kind, ItemKind::systemCommand);
    EXPECT_FALSE(item.isValid) << "Return completes the row rather than performing it";
    EXPECT_EQ(item.symbolName, symbolName(mode)) << "the row shows its mode's symbol";
    EXPECT_FALSE(item.title.empty());
    // Activating a row fills the field with its completion, which switches into the mode,
    // and the completion's word finds the row.
    ASSERT_TRUE(item.autocomplete) << item.id;
    EXPECT_EQ(detectLauncherMode(*item.autocomplete), (DetectedMode{mode, ""})) << item.id;
    // Cuts at the first space, so a completion of "clip " gives "clip".
    const std::string word = item.autocomplete->substr(0, item.autocomplete->find(' '));
    EXPECT_NE(std::find(item.keywords.begin(), item.keywords.end(), word), item.keywords.end()) << item.id;
  }
}

TEST(RankedResultInfo, IsAListedRowThatCannotBePerformed) {
  RankedResult row = RankedResult::info("nav-empty", "Empty folder", "folder");
  // Compares the whole item, so a field that info() starts to fill shows up here; the id is the
  // given one behind "info:".
  EXPECT_EQ(row.item, (SearchItem{
                          .id = "info:nav-empty",
                          .title = "Empty folder",
                          .subtitle = "",
                          .kind = ItemKind::action,
                          .path = std::nullopt,
                          .argument = std::nullopt,
                          .keywords = {},
                          .autocomplete = std::nullopt,
                          .symbolName = "folder",
                          .isValid = false,
                      }));
  EXPECT_EQ(row.score, 10.0);
  EXPECT_EQ(row.matchScore, 1.0);
  EXPECT_EQ(row.learnedBoost, 0.0);
  EXPECT_TRUE(row.highlight.empty());
}

}  // namespace
}  // namespace vesk
