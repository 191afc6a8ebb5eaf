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

// A cut title is 21 characters plus "…", 22 in all, which is also the longest title shown whole.
// So 23 characters is the first length that gets shortened.
TEST(ModeChip, ActionTitlesAreCutAtTwentyOneCharactersAndModesHaveTheirOwn) {
  EXPECT_EQ(chipTitle("abcdefghijklmnopqrstuv"), "abcdefghijklmnopqrstuv");          // 22: whole
  EXPECT_EQ(chipTitle("abcdefghijklmnopqrstuvw"), "abcdefghijklmnopqrstu…");         // 23: cut
  // The 21st character is the space after "for", and it stays in front of the "…": the cut does
  // not trim.
  EXPECT_EQ(chipTitle("Quarterly report for the board"), "Quarterly report for …");  // 30
  // A line break becomes a space, so the title stays on one line.
  EXPECT_EQ(chipTitle("two\nlines"), "two lines");
  // The replace covers all 48 bytes, so the title consists of the "ä" characters alone. Each takes
  // two bytes in UTF-8, and a cut after 21 bytes would fall inside the eleventh.
  EXPECT_EQ(chipTitle(std::string(24 * 2, 'x').replace(0, 48, "ääääääääääääääääääääääää")),
            "äääääääääääääääääääää…");  // characters, not bytes
  // An action title wins over the mode, so the files mode does not show here. The mode's own chip
  // appears when there is no title, and with neither there is no chip at all.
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

// The open action list wins over the mode, as the first check shows with the clipboard mode set.
// Without the list, each mode has its own text and no mode has the general one.
TEST(Placeholder, ByModeAndActionList) {
  EXPECT_EQ(placeholderText(true, LauncherMode::clipboard), "Search actions…");
  EXPECT_EQ(placeholderText(false, std::nullopt), "Search apps, files and commands");
  const std::pair<LauncherMode, const char*> modes[] = {
      {LauncherMode::files, "Search files"},           {LauncherMode::find, "Find a file to reveal"},
      {LauncherMode::contents, "Search inside files"}, {LauncherMode::clipboard, "Search clipboard history"},
      {LauncherMode::snippets, "Search snippets"},     {LauncherMode::google, "Search Google"},
  };
  for (const auto& [mode, text] : modes) EXPECT_EQ(placeholderText(false, mode), text);
}

// Joins label and key into one string, such as "Open Enter", so that the expected hints below can
// be written as plain lists and a failure prints them readably.
std::vector<std::string> hintTexts(const std::vector<KeyHint>& list) {
  std::vector<std::string> out;
  for (const KeyHint& hint : list) out.push_back(hint.label + " " + hint.key);
  return out;
}

TEST(Footer, HintsAndMessageForEveryState) {
  using Texts = std::vector<std::string>;
  FooterInput plain;
  // This flag alone separates the cases from the last check of the test: with it even an otherwise
  // default input gets a footer, without it the answer is empty.
  plain.hasResults = true;
  struct Case {
    const char* what;
    std::function<void(FooterInput&)> set;
    std::string text;
    Texts hints;
  };
  const Case cases[] = {
      {"action list",
       [](FooterInput& in) {
         // Both fields are set to show which one wins: the open list hides the typed directory
         // from the message and replaces the row's hints with its own two.
         in.actionsOpen = true;
         in.typedDirectory = "~/";
       },
       "",
       {"Run Enter", "Back Esc"}},
      {"no row selected", [](FooterInput&) {}, "", {"Open Enter", "Autocomplete Tab", "Actions Ctrl+K"}},
      {"empty query",
       [](FooterInput& in) { in.isEmptyQuery = true; },
       kEmptyQueryHelp,
       {"Open Enter", "Autocomplete Tab", "Actions Ctrl+K"}},
      {"file",
       [](FooterInput& in) { in.selectedKind = ItemKind::file; },
       "",
       {"Open Enter", "Reveal Ctrl+Enter", "Preview Ctrl+Y", "Trash Ctrl+Shift+Delete", "Actions Ctrl+K"}},
      {"folder",
       [](FooterInput& in) { in.selectedKind = ItemKind::folder; },
       "",
       {"Open Enter", "Reveal Ctrl+Enter", "Preview Ctrl+Y", "Actions Ctrl+K"}},
      {"clipboard row",
       [](FooterInput& in) { in.selectedKind = ItemKind::clipboard; },
       "",
       {"Paste Enter", "Copy Ctrl+Enter", "Delete Ctrl+Shift+Delete", "Actions Ctrl+K"}},
      {"calculation",
       [](FooterInput& in) {
         // A calculation swaps the usual order of the clipboard hints, with Enter copying and
         // Ctrl+Enter pasting, and it offers no actions hint.
         in.isCalculation = true;
         in.selectedKind = ItemKind::calculator;
       },
       "",
       {"Copy Enter", "Paste Ctrl+Enter"}},
      {"learned application",
       [](FooterInput& in) {
         // The message is built from the title and appears because of the learned boost. The hints
         // stay those of a row without a boost.
         in.selectedKind = ItemKind::application;
         in.selectedTitle = "Calendar";
         in.selectedLearnedBoost = 0.4;
       },
       "Calendar ranked up from your picks",
       {"Open Enter", "Autocomplete Tab", "Actions Ctrl+K"}},
      {"folder navigation",
       [](FooterInput& in) {
         // A typed directory overrides the files mode: it becomes the message, Tab goes inside
         // instead of completing, and a hint for going up is added.
         in.typedDirectory = "~/Projects/";
         in.mode = LauncherMode::files;
       },
       "~/Projects/",
       {"Open Enter", "Go inside Tab", "Up Ctrl+↑", "Actions Ctrl+K"}},
      {"files mode, a folder selected",
       [](FooterInput& in) {
         // The hints follow the selected row here. A folder gets no "Trash" hint, while the file
         // in the next case does; the rest is the same.
         in.mode = LauncherMode::files;
         in.selectedKind = ItemKind::folder;
       },
       "",
       {"Open Enter", "Reveal Ctrl+Enter", "Preview Ctrl+Y", "Actions Ctrl+K"}},
      {"files mode, a file selected",
       [](FooterInput& in) {
         in.mode = LauncherMode::files;
         in.selectedKind = ItemKind::file;
       },
       "",
       {"Open Enter", "Reveal Ctrl+Enter", "Preview Ctrl+Y", "Trash Ctrl+Shift+Delete", "Actions Ctrl+K"}},
      {"contents mode",
       [](FooterInput& in) { in.mode = LauncherMode::contents; },
       "",
       {"Open Enter", "Reveal Ctrl+Enter", "Preview Ctrl+Y", "Actions Ctrl+K"}},
      {"find mode", [](FooterInput& in) { in.mode = LauncherMode::find; }, "", {"Reveal Enter", "Actions Ctrl+K"}},
      {"clipboard mode",
       [](FooterInput& in) { in.mode = LauncherMode::clipboard; },
       "",
       {"Paste Enter", "Copy Ctrl+Enter", "Delete Ctrl+Shift+Delete", "Actions Ctrl+K"}},
      {"clipboard mode, history off",
       [](FooterInput& in) {
         // Switching the history off changes the message alone. The hints are equal to those of
         // the clipboard mode before it.
         in.mode = LauncherMode::clipboard;
         in.clipboardHistoryEnabled = false;
       },
       "Clipboard history is off in Settings",
       {"Paste Enter", "Copy Ctrl+Enter", "Delete Ctrl+Shift+Delete", "Actions Ctrl+K"}},
      {"snippets mode",
       [](FooterInput& in) { in.mode = LauncherMode::snippets; },
       "",
       {"Paste Enter", "Copy Ctrl+Enter"}},
      {"web mode", [](FooterInput& in) { in.mode = LauncherMode::google; }, "", {"Search Enter"}},
  };
  for (const Case& c : cases) {
    // Each case changes its own copy, so a field set by one case cannot leak into the next.
    FooterInput input = plain;
    c.set(input);
    auto footer = footerContent(input);
    // The footer is dereferenced right below, so an empty answer has to stop the test here.
    ASSERT_TRUE(footer) << c.what;
    EXPECT_EQ(footer->text, c.text) << c.what;
    EXPECT_EQ(hintTexts(footer->hints), c.hints) << c.what;
  }
  EXPECT_EQ(footerContent(FooterInput{}), std::nullopt) << "before the first answer the footer stays";
}

// Lines are split first and the length is measured afterwards. 40 characters stay whole and longer
// lines become 39 plus "…", so a name never exceeds 40 characters.
TEST(SnippetName, FirstNonEmptyLineCutAtThirtyNineCharacters) {
  const std::string fifty(50, 'x');
  EXPECT_EQ(snippetName(fifty), std::string(39, 'x') + "…");
  EXPECT_EQ(snippetName(std::string(40, 'y')), std::string(40, 'y'));
  // Empty lines at the start are skipped, so the name comes from the third line and the fourth is
  // ignored.
  EXPECT_EQ(snippetName("\n\nthird line\nfourth"), "third line");
  EXPECT_EQ(snippetName("\r\nwindows\r\n"), "windows");
  // U+2028, the Unicode line separator, ends a line just as "\n" does.
  EXPECT_EQ(snippetName("a\u2028b"), "a");
  EXPECT_EQ(snippetName("\n\n"), "\n\n") << "no piece: the whole text";
  // The accent joins the last "e", so this is 45 characters and not 46. The cut after 39 removes
  // it together with its letter.
  EXPECT_EQ(snippetName(std::string(45, 'e') + "\xCC\x81"), std::string(39, 'e') + "…");
}

// Both cuts count characters as people see them: "é" written as e + U+0301, a thumb with its
// skin tone and a family joined by ZWJs are one character each, never cut apart or counted twice.
TEST(LauncherTextCuts, CountAndCutWholeCharacters) {
  // One visible character here is two code points in three bytes. The thumb is two code points in
  // eight bytes and the family five in eighteen, so counting bytes or code points would fail in
  // each case.
  const std::string e = "e\xCC\x81";                             // é as e + combining acute
  const std::string thumb = "\xF0\x9F\x91\x8D\xF0\x9F\x8F\xBD";  // 👍🏽
  const std::string family =
      "\xF0\x9F\x91\xA8\xE2\x80\x8D\xF0\x9F\x91\xA9\xE2\x80\x8D\xF0\x9F\x91\xA7";  // 👨‍👩‍👧
  // Repeats whole characters, which std::string's own count constructor cannot do because it
  // repeats a single char.
  const auto times = [](const std::string& character, int count) {
    std::string out;
    for (int i = 0; i < count; ++i) out += character;
    return out;
  };
  struct Case {
    std::string character;
    const char* name;
  };
  for (const Case& c : {Case{e, "e + U+0301"}, Case{thumb, "thumb with skin tone"}, Case{family, "ZWJ family"}}) {
    // The chip: 22 characters stay whole; 23 are cut to 21 and "…".
    EXPECT_EQ(chipTitle(times(c.character, 22)), times(c.character, 22)) << c.name;
    EXPECT_EQ(chipTitle(times(c.character, 23)), times(c.character, 21) + "…") << c.name;
    // "Note " takes 5 of the 21 characters, which leaves room for 16 of the 30 repeated ones.
    EXPECT_EQ(chipTitle("Note " + times(c.character, 30)), "Note " + times(c.character, 16) + "…") << c.name;
    // The snippet name: 40 characters stay whole; 41 are cut to 39 and "…".
    EXPECT_EQ(snippetName(times(c.character, 40)), times(c.character, 40)) << c.name;
    EXPECT_EQ(snippetName(times(c.character, 41)), times(c.character, 39) + "…") << c.name;
    // Both lines together would be too long, but the first has 20 characters. It comes back whole,
    // without "…", because the line is picked before it is measured.
    EXPECT_EQ(snippetName(times(c.character, 20) + "\n" + times("x", 50)), times(c.character, 20)) << c.name;
  }
  // The cut lands after the whole character, with its mark.
  EXPECT_EQ(chipTitle(std::string(20, 'a') + e + "bb"), std::string(20, 'a') + e + "…");
  // The thumb is the 39th character of 41, so it is the last one kept, and its skin tone must stay
  // with it.
  EXPECT_EQ(snippetName(std::string(38, 'a') + thumb + "bb"), std::string(38, 'a') + thumb + "…");
  EXPECT_EQ(snippetName("\r\n" + e + "\r\nrest"), e) << "CR LF is one line break";
}

// Zero takes the plural like every larger count shown here; the singular belongs to 1.
TEST(ResultCount, OneAndMany) {
  EXPECT_EQ(resultCountText(1), "1 result");
  EXPECT_EQ(resultCountText(0), "0 results");
  EXPECT_EQ(resultCountText(12), "12 results");
}

}  // namespace
}  // namespace vesk::launcher
