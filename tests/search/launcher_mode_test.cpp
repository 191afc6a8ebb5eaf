#include "search/launcher_mode.hpp"

#include <gtest/gtest.h>

#include "search/ranked_result.hpp"

namespace vesk {
namespace {

using std::nullopt;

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

TEST(LauncherMode, TextsOfEveryMode) {
  struct Row {
    LauncherMode mode;
    const char* raw;
    const char* title;
    const char* symbol;
    const char* placeholder;
  };
  const Row rows[] = {
      {LauncherMode::files, "files", "Files", "doc", "Search files"},
      {LauncherMode::find, "find", "Find Files", "folder", "Find a file to reveal"},
      {LauncherMode::contents, "contents", "In files", "doc.text.magnifyingglass", "Search inside files"},
      {LauncherMode::clipboard, "clipboard", "Clipboard", "doc.on.clipboard", "Search clipboard history"},
      {LauncherMode::snippets, "snippets", "Snippets", "text.quote", "Search snippets"},
      {LauncherMode::google, "google", "Google", "globe", "Search Google"},
  };
  ASSERT_EQ(std::size(rows), kAllLauncherModes.size());
  for (std::size_t i = 0; i < std::size(rows); ++i) {
    const Row& row = rows[i];
    EXPECT_EQ(kAllLauncherModes[i], row.mode);
    EXPECT_EQ(rawValue(row.mode), row.raw);
    EXPECT_EQ(title(row.mode), row.title);
    EXPECT_EQ(symbolName(row.mode), row.symbol);
    EXPECT_EQ(placeholder(row.mode), row.placeholder);
    EXPECT_EQ(launcherModeFromRawValue(row.raw), row.mode);
  }
  EXPECT_EQ(launcherModeFromRawValue("Files"), nullopt);
  EXPECT_EQ(launcherModeFromRawValue("files "), nullopt);
  EXPECT_EQ(launcherModeFromRawValue(""), nullopt);
}

TEST(LauncherMode, ModeRowsCompleteIntoTheirPrefix) {
  const auto& items = launcherModeItems();
  ASSERT_EQ(items.size(), 2u);

  const SearchItem clipboard{
      .id = "mode:clipboard",
      .title = "Clipboard History",
      .subtitle = "Search everything you've copied",
      .kind = ItemKind::systemCommand,
      .path = std::nullopt,
      .argument = std::nullopt,
      .keywords = {"clip", "clipboard", "pasteboard"},
      .autocomplete = "clip ",
      .symbolName = "doc.on.clipboard",
      .isValid = false,
  };
  const SearchItem snippets{
      .id = "mode:snippets",
      .title = "Snippets",
      .subtitle = "Search and paste your snippets",
      .kind = ItemKind::systemCommand,
      .path = std::nullopt,
      .argument = std::nullopt,
      .keywords = {"snip", "snippet"},
      .autocomplete = "snip ",
      .symbolName = "text.quote",
      .isValid = false,
  };
  EXPECT_EQ(items[0], clipboard);
  EXPECT_EQ(items[1], snippets);
  EXPECT_EQ(&launcherModeItems(), &items) << "built once and shared";

  // Activating a row fills the field with its completion, which switches into the mode.
  EXPECT_EQ(detectLauncherMode(*items[0].autocomplete), (DetectedMode{LauncherMode::clipboard, ""}));
  EXPECT_EQ(detectLauncherMode(*items[1].autocomplete), (DetectedMode{LauncherMode::snippets, ""}));
}

TEST(RankedResultInfo, IsAListedRowThatCannotBePerformed) {
  RankedResult row = RankedResult::info("nav-empty", "Empty folder", "folder");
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
