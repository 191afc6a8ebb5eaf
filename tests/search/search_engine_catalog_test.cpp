/*
 * Covers the catalogs a SearchEngine holds before any text is typed: commands, web searches,
 * clipboard, snippets and workflows. Each test hands source data to a setter and reads back the
 * prepared rows, checking what is left out, which fallback texts fill empty fields and which order
 * is kept. Further tests cover the lookup of workflows by id, the splitting of workflow row ids
 * and which picks reach the knowledge base. The engine and the knowledge base come from
 * EngineFixture.
 */
#include <gtest/gtest.h>

#include "search/engine_fixture.hpp"

namespace vesk {
namespace {

using namespace vesk::testing;
using std::nullopt;

// GoogleTest builds a new object of this class for each TEST_F, so catalogs and picks set in one
// test do not reach the next.
class EngineCatalogs : public ::testing::Test, public EngineFixture {};

TEST_F(EngineCatalogs, FreshEngineHoldsCommandsAndEnabledWebSearches) {
  SearchSettings settings;
  settings.webSearches[1].isEnabled = false;  // duckduckgo
  // A second fixture next to the inherited one, because the changed settings have to be there when
  // the engine is constructed.
  EngineFixture fresh(settings);
  const SearchEngine& e = fresh.engine;

  EXPECT_EQ(e.commands().size(), 12u);
  EXPECT_EQ(e.commands().front().item.id, "cmd:lock");
  EXPECT_EQ(e.commands().back().item.id, "mode:snippets");
  ASSERT_EQ(e.webSearchItems().size(), 7u);
  EXPECT_EQ(e.webSearchItems()[0].item.id, "web:google");
  // With the second web search switched off, the third moves up to index 1.
  EXPECT_EQ(e.webSearchItems()[1].item.id, "web:github");
  EXPECT_EQ(e.webSearchItems()[0].item.keywords, std::vector<std::string>{"g"});
  EXPECT_EQ(e.webSearchItems()[0].item.title, "Search Google");
  EXPECT_TRUE(e.applications().empty());
  EXPECT_TRUE(e.systemSettings().empty());
  EXPECT_TRUE(e.workflowItems().empty());
  EXPECT_TRUE(e.snippetItems().empty());
  EXPECT_TRUE(e.clipboardItems().empty());
  EXPECT_TRUE(e.learningEnabled());
  EXPECT_EQ(e.snippetKeyword(), "snip");
  EXPECT_EQ(e.ranker(), (Ranker{0.9, 0.2}));

  settings.webSearches[1].isEnabled = true;
  settings.webSearches[1].keyword = "";
  // setSettings prepares the web rows again in the order of the settings: the search switched on
  // returns to index 1 instead of joining the end.
  fresh.engine.setSettings(settings);
  ASSERT_EQ(e.webSearchItems().size(), 8u);
  EXPECT_EQ(e.webSearchItems()[1].item.id, "web:duckduckgo");
  EXPECT_EQ(e.webSearchItems()[1].item.keywords, std::vector<std::string>{""}) << "an empty keyword stays";
}

TEST_F(EngineCatalogs, HomeIsKeptWithoutTrailingSlash) {
  // All trailing slashes go, except that the root stays "/", since removing its only slash would
  // leave an empty path.
  const std::pair<const char*, const char*> cases[] = {
      {"/root/", "/root"}, {"/home/ann", "/home/ann"}, {"/home/ann//", "/home/ann"}, {"/", "/"}};
  for (const auto& [given, kept] : cases) {
    engine.setHome(given);
    EXPECT_EQ(engine.home(), kept) << given;
  }
}

TEST_F(EngineCatalogs, ClipboardRows) {
  std::string lines;
  // Forty lines of 24 letters and a line break make exactly 1,000 characters, well over the 300 a
  // title keeps.
  for (int i = 0; i < 40; ++i) lines += std::string(24, 'a' + i % 26) + "\n";
  lines.resize(1000, 'z');
  ClipboardItem link = clip("L1", "https://example.com", 5, false, "Firefox");
  link.kind = ClipboardKind::link;
  engine.setClipboard({clip("C1", lines, 10), link, clip("W1", "one\r\ntwo\nthree", 20)});

  ASSERT_EQ(engine.clipboardItems().size(), 3u);
  // The pair \r\n counts as one line break and becomes one space, not two.
  EXPECT_EQ(engine.clipboardItems()[2].indexed.item.title, "one two three");
  const SearchItem& longRow = engine.clipboardItems()[0].indexed.item;
  EXPECT_EQ(longRow.id, "clip:C1");
  EXPECT_EQ(text::characterCount(longRow.title), 300u);
  EXPECT_EQ(longRow.title.find('\n'), std::string::npos);
  // The first 26 characters are 24 times a, the space that replaced the line break, and the first
  // b of the second line.
  EXPECT_EQ(longRow.title.substr(0, 26), std::string(24, 'a') + " b");
  EXPECT_EQ(longRow.subtitle, "");
  EXPECT_EQ(longRow.kind, ItemKind::clipboard);
  // The argument is the id of the clipboard item, not its text; the row carries the complete item
  // beside the shortened title.
  EXPECT_EQ(longRow.argument, "C1");
  EXPECT_EQ(longRow.symbolName, std::string(symbolName(ClipboardKind::text)));
  EXPECT_EQ(engine.clipboardItems()[0].item, engine.clipboard()[0]);

  const SearchItem& linkRow = engine.clipboardItems()[1].indexed.item;
  EXPECT_EQ(linkRow.subtitle, "Firefox");
  EXPECT_EQ(linkRow.symbolName, std::string(symbolName(ClipboardKind::link)));

  // Replaces the rows that longRow and linkRow refer to, so neither is read after this.
  engine.setClipboard({});
  EXPECT_TRUE(engine.clipboardItems().empty());
}

TEST_F(EngineCatalogs, SnippetRowsAndGroups) {
  const std::string multiLine = "Best regards,\nAnn";
  // The fifth argument of snippet() and the last of collection() switch the entry off. Only S1,
  // S2, S3 and S7 are enabled inside an enabled collection, which gives the four rows below.
  engine.setSnippets({
      collection("C1", "Mail",
                 {snippet("S1", "", "", "plain text"), snippet("S2", "", "sig", multiLine),
                  snippet("S3", "Address", "addr", std::string(200, 'x')), snippet("S4", "Off", "off", "never", false)},
                 ";"),
      collection("C2", "Quiet", {snippet("S5", "Off too", "q", "q", false)}),
      collection("C3", "Disabled", {snippet("S6", "Hidden", "h", "h")}, "", false),
      collection("C4", "Code", {snippet("S7", "Loop", "loop", "for")}),
  });

  ASSERT_EQ(engine.snippetItems().size(), 4u);
  const SearchItem& plain = engine.snippetItems()[0].item;
  EXPECT_EQ(plain.id, "snip:C1:S1");
  // S1 has neither a name nor a keyword, so the title falls back to a fixed word. S2 has a
  // keyword, and its title is the trigger, prefix plus keyword.
  EXPECT_EQ(plain.title, "Snippet");
  EXPECT_EQ(plain.subtitle, "plain text");
  EXPECT_TRUE(plain.keywords.empty());
  EXPECT_EQ(plain.kind, ItemKind::snippet);
  EXPECT_EQ(plain.symbolName, "text.quote");

  const SearchItem& signature = engine.snippetItems()[1].item;
  EXPECT_EQ(signature.title, ";sig");
  // The subtitle joins the trigger and a one-line preview, in which a line break shows as a return
  // sign between spaces. The argument keeps the real line break.
  EXPECT_EQ(signature.subtitle, ";sig \u00B7 Best regards, \u23CE Ann");
  // Both forms are searchable, so the snippet is found with or without the prefix.
  EXPECT_EQ(signature.keywords, (std::vector<std::string>{"sig", ";sig"}));
  EXPECT_EQ(signature.argument, multiLine);

  const SearchItem& address = engine.snippetItems()[2].item;
  EXPECT_EQ(address.title, "Address");
  // The preview stops after 80 characters, not counting the trigger before it, while the argument
  // keeps all 200.
  EXPECT_EQ(address.subtitle, ";addr \u00B7 " + std::string(80, 'x'));
  EXPECT_EQ(address.argument, std::string(200, 'x'));

  ASSERT_EQ(engine.snippetGroups().size(), 2u) << "no group for a collection without enabled snippets";
  EXPECT_EQ(engine.snippetGroups()[0].name, "Mail");
  // Only enabled snippets count: the collection holds four, one of them switched off.
  EXPECT_EQ(engine.snippetGroups()[0].count, 3u);
  EXPECT_EQ(engine.snippetGroups()[1].name, "Code");
  EXPECT_EQ(engine.snippetItems()[3].item.id, "snip:C4:S7");
  // Without a prefix or suffix the keyword and the trigger are the same text; both stay.
  EXPECT_EQ(engine.snippetItems()[3].item.keywords, (std::vector<std::string>{"loop", "loop"}));
}

TEST_F(EngineCatalogs, WorkflowRowsAndLookups) {
  Workflow first =
      workflowWith("W1", {node("k", keywordNode("repo", "Open {query}", "", ArgumentRequirement::required)),
                          node("s", scriptFilterNode("tasks", "Tasks"))});
  // With the summary and the node's own subtitle both empty, the row's subtitle is built from the
  // keyword.
  first.summary = "";
  Workflow second = workflowWith("W1", {node("k", keywordNode("other", "Other", "", ArgumentRequirement::none))});
  Workflow disabled = workflowWith("W2", {node("k", keywordNode("off", "Off", "", ArgumentRequirement::none))}, false);
  engine.setWorkflows({first, second, disabled});

  // Two nodes of the first workflow and one of the second; the disabled one adds none.
  ASSERT_EQ(engine.workflowItems().size(), 3u) << "entries of every enabled workflow, even with a repeated id";
  const SearchItem& repo = engine.workflowItems()[0].item;
  EXPECT_EQ(repo.id, "wf:W1:k");
  EXPECT_EQ(repo.title, "Open {query}");
  EXPECT_EQ(repo.subtitle, "Workflow \u00B7 repo");
  EXPECT_EQ(repo.kind, ItemKind::workflow);
  EXPECT_EQ(repo.keywords, std::vector<std::string>{"repo"});
  // The trailing space separates the keyword from the argument to be typed next.
  EXPECT_EQ(repo.autocomplete, "repo ");
  // The node requires an argument and none is typed yet, so the row cannot be run. The script
  // filter below is valid without one.
  EXPECT_FALSE(repo.isValid);
  EXPECT_EQ(repo.symbolName, "textformat");
  EXPECT_TRUE(engine.workflowItems()[1].item.isValid);
  EXPECT_EQ(engine.workflowItems()[1].item.symbolName, "line.3.horizontal.decrease.circle");
  EXPECT_EQ(engine.workflowEntries().size(), 3u);

  ASSERT_NE(engine.workflow("W1"), nullptr);
  EXPECT_EQ(*engine.workflow("W1"), first) << "the first of two workflows with one id wins";
  ASSERT_NE(engine.workflow("W2"), nullptr) << "disabled workflows are kept";
  EXPECT_EQ(engine.workflow("W3"), nullptr);
}

TEST(WorkflowItemIDs, SplitIntoWorkflowAndNode) {
  using Pair = std::pair<std::string, std::string>;
  // The prefix is case-sensitive and a second colon is required, but either part may be empty.
  // Anything after a third colon is dropped, so the id of a list-filter row such as wf:W:l:1 still
  // leads to its node.
  const std::pair<const char*, std::optional<Pair>> cases[] = {
      {"wf:a:b", Pair{"a", "b"}},
      {"wf:a:b:c", Pair{"a", "b"}},
      {"wf::b", Pair{"", "b"}},
      {"wf:a:", Pair{"a", ""}},
      {"wf:a", nullopt},
      {"WF:a:b", nullopt},
      {"cmd:lock", nullopt},
      {"wf", nullopt},
      {"", nullopt},
  };
  for (const auto& [id, expected] : cases) EXPECT_EQ(SearchEngine::parseWorkflowItemID(id), expected) << id;
}

TEST_F(EngineCatalogs, RecordingPicks) {
  const SearchItem notes = application("Notes");
  // "open" is read as a mode word and only "notes" is the term, so the pick is learned for the
  // text that was searched.
  engine.recordSelection(notes, "open notes");
  // A copy of the moment: later picks do not show in it, which is why the checks below take a new
  // snapshot each time.
  auto entries = knowledge->snapshot().entries;
  ASSERT_EQ(entries.size(), 1u);
  EXPECT_EQ(entries.begin()->first, "notes") << "recorded under the parsed term";
  EXPECT_EQ(entries.begin()->second.begin()->first, "app:Notes");

  SearchItem calculator = notes;
  calculator.id = "calc";
  calculator.kind = ItemKind::calculator;
  SearchItem web = WebSearch::defaults()[0].item("cats");
  engine.recordSelection(calculator, "2+2");
  engine.recordSelection(web, "g cats");
  // Picks of calculator and web search rows are not learned, so the single entry for "notes"
  // remains.
  EXPECT_EQ(knowledge->snapshot().entries.size(), 1u);

  engine.setLearningEnabled(false);
  engine.recordSelection(notes, "other");
  EXPECT_EQ(knowledge->snapshot().entries.size(), 1u);
}

}  // namespace
}  // namespace vesk
