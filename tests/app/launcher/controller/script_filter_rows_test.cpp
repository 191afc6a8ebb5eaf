// The rows a script filter's run becomes, and the output that stands for a failed run.
#include <gtest/gtest.h>

#include "launcher/controller/script_filter_rows.hpp"

namespace vesk::launcher {
namespace {

// Its "W1" and "N1" make the "wf:W1:N1:" start of each row id below, "gh" is the keyword a
// completion puts back in front, and "bolt" is the symbol a script's row takes.
const WorkflowEntry kEntry{"W1", "N1", "gh", "GitHub", "", ArgumentRequirement::optional, "bolt"};

// The line must be an item, since asItem() is not checked for null. The reference points into the
// line, so the line has to outlive it: that is why StatusRows keeps its rows in locals first.
const SearchItem& itemOf(const ListRow& line) { return line.asItem()->result.item; }

TEST(ScriptFilterRows, IdsTitlesAndCompletionsOfItems) {
  ScriptFilterOutput output = ScriptFilterOutput::parse(R"({"items": [
    {"uid": "repo-1", "title": "vesk", "subtitle": "the launcher", "arg": "https://x/vesk", "autocomplete": "vesk/"},
    {"title": "same", "valid": false},
    {"title": "same", "icon": {"path": "icons/a.png"}}]})");
  auto rows = scriptItemRows(kEntry, output, std::filesystem::path("/data/Workflows/W1"));
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_EQ(itemOf(rows[0]).id, "wf:W1:N1:repo-1");
  // Positions count from zero over all items, the one with a uid included, so the second item of
  // the list gets 1.
  EXPECT_EQ(itemOf(rows[1]).id, "wf:W1:N1:1:same");
  EXPECT_EQ(itemOf(rows[2]).id, "wf:W1:N1:2:same") << "two items without uid and one title differ by position";
  EXPECT_EQ(itemOf(rows[0]).autocomplete, "gh vesk/") << "completing keeps the keyword in the field";
  EXPECT_EQ(itemOf(rows[1]).autocomplete, std::nullopt);
  EXPECT_EQ(itemOf(rows[0]).argument, "https://x/vesk");
  EXPECT_EQ(itemOf(rows[0]).kind, ItemKind::workflow);
  EXPECT_EQ(itemOf(rows[0]).symbolName, "bolt");
  EXPECT_FALSE(itemOf(rows[1]).isValid);
  // The icon's path stays relative as the script wrote it; the folder travels beside it in
  // iconDirectory.
  EXPECT_EQ(itemOf(rows[2]).path, "icons/a.png");
  EXPECT_EQ(rows[2].asItem()->iconDirectory, std::filesystem::path("/data/Workflows/W1"));
  EXPECT_EQ(rows[0].asItem()->scriptItem, output.items[0]);
}

// Status ids end in a fixed word instead of a position and a title.
TEST(ScriptFilterRows, StatusRows) {
  const ListRow waitingLine = waitingRow(kEntry, "GitHub search");
  const SearchItem& waiting = itemOf(waitingLine);
  EXPECT_EQ(waiting.id, "wf:W1:N1:waiting");
  EXPECT_EQ(waiting.title, "Running…");
  EXPECT_EQ(waiting.subtitle, "GitHub search");
  EXPECT_EQ(waiting.symbolName, "hourglass");
  EXPECT_FALSE(waiting.isValid);
  const ListRow emptyLine = emptyRow(kEntry, "GitHub search");
  const SearchItem& empty = itemOf(emptyLine);
  EXPECT_EQ(empty.id, "wf:W1:N1:empty");
  EXPECT_EQ(empty.title, "No results");
  EXPECT_EQ(empty.symbolName, "tray");
  EXPECT_FALSE(empty.isValid);
}

TEST(ScriptFilterRows, FailedRunsBecomeOneRowSayingWhy) {
  struct Case {
    ScriptResult result;
    std::optional<std::string> failure;  // the failure row's subtitle; nothing: the script's own output
  };
  // A timeout is named even without error text, and error text loses its surrounding blanks. Error
  // text under exit status 0 is ignored, and usable output wins over exit status 2.
  const Case cases[] = {
      {ScriptResult{"", "", SIGTERM, true}, "Timed out"},
      {ScriptResult{"", "  boom\n", 1, false}, "boom"},
      {ScriptResult{"", "ignored", 0, false}, std::nullopt},
      {ScriptResult{R"({"items":[{"title":"ok"}]})", "warning", 2, false}, std::nullopt},
  };
  for (const Case& c : cases) {
    ScriptFilterOutput output = scriptFilterOutput(c.result);
    if (c.failure) {
      ASSERT_EQ(output.items.size(), 1u);
      EXPECT_EQ(output.items[0].title, "Script filter failed");
      EXPECT_EQ(output.items[0].subtitle, *c.failure);
      EXPECT_FALSE(output.items[0].valid);
      EXPECT_FALSE(output.rerun);
    } else {
      // Empty output with status 0 lands here too: it is an empty answer, not a failure.
      EXPECT_EQ(output, ScriptFilterOutput::parse(c.result.stdout)) << c.result.stdout;
    }
  }
  // The failure item passes through the same row maker as a script's items; having no uid, it gets
  // position 0 and its title as id.
  auto row = scriptItemRows(kEntry, scriptFilterOutput(ScriptResult{"", "boom", 1, false}), std::nullopt);
  EXPECT_EQ(itemOf(row[0]).id, "wf:W1:N1:0:Script filter failed");
}

}  // namespace
}  // namespace vesk::launcher
