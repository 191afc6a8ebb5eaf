// The texts around the result list: the mode chip, the placeholder, the footer's message and
// hints, the result count and the name of a snippet saved from the clipboard.
#include <gtest/gtest.h>

#include "launcher/controller/footer_content.hpp"
#include "launcher/controller/mode_chip_content.hpp"
#include "launcher/controller/placeholder_text.hpp"
#include "launcher/controller/script_filter_rows.hpp"
#include "launcher/controller/snippet_name.hpp"

namespace vesk::launcher {
namespace {

TEST(ModeChip, ActionTitlesAreCutAtTwentyOneCharactersAndModesHaveTheirOwn) {
  EXPECT_EQ(chipTitle("abcdefghijklmnopqrstuv"), "abcdefghijklmnopqrstuv");              // 22: whole
  EXPECT_EQ(chipTitle("abcdefghijklmnopqrstuvw"), "abcdefghijklmnopqrstu…");             // 23: cut
  EXPECT_EQ(chipTitle("Quarterly report for the board"), "Quarterly report for …");     // 30
  EXPECT_EQ(chipTitle("two\nlines"), "two lines");
  EXPECT_EQ(chipTitle(std::string(24 * 2, 'x').replace(0, 48, "ääääääääääääääääääääääää")), "äääääääääääääääääääää…");  // characters, not bytes
  EXPECT_EQ(modeChipContent("Open me", LauncherMode::files), (ModeChipContent{"bolt.fill", "Open me"}));

  const std::pair<LauncherMode, ModeChipContent> modes[] = {
      {LauncherMode::files, {"doc", "Files"}},
      {LauncherMode::find, {"folder", "Find Files"}},
      {LauncherMode::contents, {"doc.text.magnifyingglass", "In files"}},
      {LauncherMode::clipboard, {"doc.on.clipboard", "Clipboard"}},
      {LauncherMode::snippets, {"text.quote", "Snippets"}},
      {LauncherMode::google, {"globe", "Google"}},
  };
  for (const auto& [mode, chip] : modes) EXPECT_EQ(modeChipContent(std::nullopt, mode), chip) << chip.text;
  EXPECT_EQ(modeChipContent(std::nullopt, std::nullopt), std::nullopt);
}

TEST(Placeholder, ByModeAndActionList) {
  EXPECT_EQ(placeholderText(true, LauncherMode::clipboard), "Search actions…");
  EXPECT_EQ(placeholderText(false, std::nullopt), "Search apps, files and commands");
  const std::pair<LauncherMode, const char*> modes[] = {
      {LauncherMode::files, "Search files"},         {LauncherMode::find, "Find a file to reveal"},
      {LauncherMode::contents, "Search inside files"}, {LauncherMode::clipboard, "Search clipboard history"},
      {LauncherMode::snippets, "Search snippets"},   {LauncherMode::google, "Search Google"},
  };
  for (const auto& [mode, text] : modes) EXPECT_EQ(placeholderText(false, mode), text);
}

std::vector<std::string> hintTexts(const std::vector<KeyHint>& list) {
  std::vector<std::string> out;
  for (const KeyHint& hint : list) out.push_back(hint.label + " " + hint.key);
  return out;
}

TEST(Footer, HintsAndMessageForEveryState) {
  using Texts = std::vector<std::string>;
  FooterInput plain;
  plain.hasResults = true;
  struct Case {
    const char* what;
    std::function<void(FooterInput&)> set;
    std::string text;
    Texts hints;
  };
  const Case cases[] = {
      {"action list", [](FooterInput& in) { in.actionsOpen = true; in.typedDirectory = "~/"; }, "", {"Run ↩", "Back esc"}},
      {"no row selected", [](FooterInput&) {}, "", {"Open ↩", "Autocomplete ⇥", "Actions ⌘K"}},
      {"empty query", [](FooterInput& in) { in.isEmptyQuery = true; }, kEmptyQueryHelp,
       {"Open ↩", "Autocomplete ⇥", "Actions ⌘K"}},
      {"file", [](FooterInput& in) { in.selectedKind = ItemKind::file; }, "",
       {"Open ↩", "Reveal ⌘↩", "Preview ⌘Y", "Actions ⌘K"}},
      {"folder", [](FooterInput& in) { in.selectedKind = ItemKind::folder; }, "",
       {"Open ↩", "Reveal ⌘↩", "Preview ⌘Y", "Actions ⌘K"}},
      {"clipboard row", [](FooterInput& in) { in.selectedKind = ItemKind::clipboard; }, "",
       {"Paste ↩", "Copy ⌘↩", "Actions ⌘K"}},
      {"calculation", [](FooterInput& in) { in.isCalculation = true; in.selectedKind = ItemKind::calculator; }, "",
       {"Copy ↩", "Paste ⌘↩"}},
      {"learned application",
       [](FooterInput& in) {
         in.selectedKind = ItemKind::application;
         in.selectedTitle = "Calendar";
         in.selectedLearnedBoost = 0.4;
       },
       "Calendar ranked up from your picks", {"Open ↩", "Autocomplete ⇥", "Actions ⌘K"}},
      {"folder navigation", [](FooterInput& in) { in.typedDirectory = "~/Projects/"; in.mode = LauncherMode::files; },
       "~/Projects/", {"Open ↩", "Go inside ⇥", "Up ⌘↑", "Actions ⌘K"}},
      {"files mode", [](FooterInput& in) { in.mode = LauncherMode::files; }, "",
       {"Open ↩", "Reveal ⌘↩", "Preview ⌘Y", "Actions ⌘K"}},
      {"contents mode", [](FooterInput& in) { in.mode = LauncherMode::contents; }, "",
       {"Open ↩", "Reveal ⌘↩", "Preview ⌘Y", "Actions ⌘K"}},
      {"find mode", [](FooterInput& in) { in.mode = LauncherMode::find; }, "", {"Reveal ↩", "Actions ⌘K"}},
      {"clipboard mode", [](FooterInput& in) { in.mode = LauncherMode::clipboard; }, "",
       {"Paste ↩", "Copy ⌘↩", "Actions ⌘K"}},
      {"clipboard mode, history off",
       [](FooterInput& in) {
         in.mode = LauncherMode::clipboard;
         in.clipboardHistoryEnabled = false;
       },
       "Clipboard history is off in Settings", {"Paste ↩", "Copy ⌘↩", "Actions ⌘K"}},
      {"snippets mode", [](FooterInput& in) { in.mode = LauncherMode::snippets; }, "", {"Paste ↩", "Copy ⌘↩"}},
      {"web mode", [](FooterInput& in) { in.mode = LauncherMode::google; }, "", {"Search ↩"}},
  };
  for (const Case& c : cases) {
    FooterInput input = plain;
    c.set(input);
    auto footer = footerContent(input);
    ASSERT_TRUE(footer) << c.what;
    EXPECT_EQ(footer->text, c.text) << c.what;
    EXPECT_EQ(hintTexts(footer->hints), c.hints) << c.what;
  }
  EXPECT_EQ(footerContent(FooterInput{}), std::nullopt) << "before the first answer the footer stays";
}

TEST(SnippetName, FirstNonEmptyLineCutAtThirtyNineCharacters) {
  const std::string fifty(50, 'x');
  EXPECT_EQ(snippetName(fifty), std::string(39, 'x') + "…");
  EXPECT_EQ(snippetName(std::string(40, 'y')), std::string(40, 'y'));
  EXPECT_EQ(snippetName("\n\nthird line\nfourth"), "third line");
  EXPECT_EQ(snippetName("\r\nwindows\r\n"), "windows");
  EXPECT_EQ(snippetName("a\u2028b"), "a");
  EXPECT_EQ(snippetName("\n\n"), "\n\n") << "no piece: the whole text";
  EXPECT_EQ(snippetName(std::string(45, 'e') + "\xCC\x81"), std::string(39, 'e') + "…");
}

TEST(ResultCount, OneAndMany) {
  EXPECT_EQ(resultCountText(1), "1 result");
  EXPECT_EQ(resultCountText(0), "0 results");
  EXPECT_EQ(resultCountText(12), "12 results");
}

}  // namespace
}  // namespace vesk::launcher
