/*
 * Follows typed text through SearchEngine::search to the response it gives. A text can select a
 * file mode, a folder to navigate, the snippet keyword, a web search or a workflow keyword;
 * otherwise it is ranked across the catalogs. The response carries the parsed query, the rows, a
 * special part for navigation, script filters and list filters, and wantsFiles, which asks for a
 * file search. The tests check which of these answers wins, how the argument after a keyword is
 * cut out and how settings change the outcome. Rows found through a keyword alone have the fixed
 * score 10.0, far above ranked ones.
 */
#include <algorithm>
#include <fstream>

#include <gtest/gtest.h>

#include "search/engine_fixture.hpp"
#include "support/temp_folder.hpp"

namespace vesk {
namespace {

using namespace vesk::testing;

// Fills the catalogs anew for each test; a test that needs others replaces them through the same
// setters.
class EngineSearch : public ::testing::Test, public EngineFixture {
 protected:
  EngineSearch() {
    // "G Cats Viewer" matches the text "g cats", which also reads as Google's keyword with an
    // argument. That lets a test tell a web search from an ordinary one.
    engine.setApplications({application("Safari"), application("Notes"), application("G Cats Viewer")});
    engine.setSnippets({collection(
        "C", "Mail", {snippet("sig", "Signature", "sig", "Ann"), snippet("adr", "Address", "adr", "Main Street")})});
    // The workflow entries follow the order of these nodes, and the filter test reads them by
    // index: 2 is the script filter, 3 the list filter.
    engine.setWorkflows({
        workflowWith("W", {node("k", keywordNode("repo", "Open {query} repo", "", ArgumentRequirement::required)),
                           node("n", keywordNode("lock2", "Lock it", "Locks", ArgumentRequirement::none)),
                           node("s", scriptFilterNode("tasks", "Tasks")),
                           node("l", listFilterNode("lf", "Choices",
                                                    {{"1", "Alpha beta", "first", "a1"},
                                                     {"2", "Gamma", "second", "a2"},
                                                     {"3", "Abacus", "third", "a3"},
                                                     {"4", "Delta", "fourth", "a4"}}))}),
    });
  }
};

TEST_F(EngineSearch, BlankAndFileModeTexts) {
  struct Case {
    const char* typed;
    QueryMode mode;
    bool wantsFiles;
  };
  // Files are wanted only when a term remains after the mode word or sign: "find " selects the
  // mode but has nothing to look for.
  const Case cases[] = {
      {"", QueryMode::standard, false},
      {"   ", QueryMode::openFile, false},  // a leading space asks for files
      {"find report", QueryMode::findFile, true},
      {"find ", QueryMode::findFile, false},
      {"'notes", QueryMode::openFile, true},
      {"in invoice", QueryMode::contents, true},
  };
  for (const auto& c : cases) {
    SearchResponse response = engine.search(c.typed);
    EXPECT_EQ(response.query.mode, c.mode) << c.typed;
    // Even in a file mode the response has no rows; wantsFiles only reports that files should be
    // searched.
    EXPECT_TRUE(response.results.empty()) << c.typed;
    EXPECT_EQ(response.wantsFiles, c.wantsFiles) << c.typed;
    EXPECT_EQ(response.special, SearchResponse::Special{}) << c.typed;
  }
}

TEST_F(EngineSearch, FolderPathsListTheFolderOrAreSearchedWhenNavigationIsOff) {
  TempFolder home;
  std::filesystem::create_directory(home / "Documents");
  // Each stream is a temporary that closes at the end of its statement, so both files are complete
  // on disk before the search lists them.
  for (const char* name : {"a.txt", "b.txt"}) std::ofstream(home / "Documents" / name) << "x";
  engine.setHome(home.path().string());

  SearchResponse listed = engine.search("~/Documents/");
  // The ~ is replaced by the home folder and the trailing slash is dropped from the directory,
  // while the typed text is kept as it was.
  const NavigationQuery expected{(home / "Documents").string(), "", "~/Documents/"};
  EXPECT_EQ(listed.special, SearchResponse::Special{SearchResponse::Navigation{expected}});
  // The folder itself is the first row, before its contents, and each row's id is a full path.
  EXPECT_EQ(ids(listed.results), (std::vector<std::string>{expected.directory, expected.directory + "/a.txt",
                                                           expected.directory + "/b.txt"}));
  EXPECT_FALSE(listed.wantsFiles);

  // settings() is copied, changed and handed back through setSettings; changing the copy alone has
  // no effect on the engine.
  SearchSettings off = engine.settings();
  off.fileNavigation = false;
  engine.setSettings(off);
  SearchResponse searched = engine.search("~/Documents/");
  EXPECT_EQ(searched.query, ParsedQuery(QueryMode::standard, "~/Documents/"));
  // As an ordinary search the text is lowercased into the keyword, and it asks for files again.
  EXPECT_EQ(searched.query.keyword, "~/documents/");
  EXPECT_EQ(searched.special, SearchResponse::Special{});
  EXPECT_TRUE(searched.wantsFiles);
}

TEST_F(EngineSearch, SnippetKeywordListsOrSearchesSnippets) {
  SearchResponse listed = engine.search("snip ");
  EXPECT_EQ(ids(listed.results), (std::vector<std::string>{"snip:C:sig", "snip:C:adr"}));
  // With nothing typed after the keyword there is nothing to rank, so all enabled snippets appear
  // in catalog order with the fixed score.
  for (const auto& row : listed.results) EXPECT_EQ(row.score, 10.0);

  SearchResponse searched = engine.search("SNIP sig");
  ASSERT_EQ(ids(searched.results), std::vector<std::string>{"snip:C:sig"});
  // With a term the snippets are ranked; a score under 2.0 shows that it comes from a match and
  // not from the fixed 10.0.
  EXPECT_LT(searched.results[0].score, 2.0);

  // Without the space after it, "snip" is not yet the keyword, and an ordinary search leaves
  // snippets out.
  SearchResponse plain = engine.search("snip");
  for (const auto& row : plain.results) EXPECT_NE(row.item.kind, ItemKind::snippet) << "an ordinary search";
}

TEST_F(EngineSearch, WebSearchKeywordGivesExactlyItsRow) {
  SearchResponse response = engine.search("g cats");
  ASSERT_EQ(response.results.size(), 1u) << "the application G Cats Viewer is not listed";
  const RankedResult& row = response.results[0];
  EXPECT_EQ(row.item.id, "web:google");
  EXPECT_EQ(row.item.title, "Search Google for 'cats'");
  EXPECT_EQ(row.item.argument, "https://www.google.com/search?q=cats");
  EXPECT_EQ(row.score, 10.0);
  EXPECT_EQ(row.matchScore, 1.0);
  EXPECT_FALSE(response.wantsFiles);

  // The keyword ignores case, and the space within the argument is percent-encoded in the address.
  EXPECT_EQ(engine.search("G red fox").results[0].item.argument, "https://www.google.com/search?q=red%20fox");

  SearchSettings settings = engine.settings();
  // Index 0 is Google. Once it is off, "g cats" is plain text again, so the application is found
  // and files are wanted.
  settings.webSearches[0].isEnabled = false;
  engine.setSettings(settings);
  SearchResponse ordinary = engine.search("g cats");
  ASSERT_FALSE(ordinary.results.empty());
  EXPECT_EQ(ordinary.results[0].item.id, "app:G Cats Viewer");
  EXPECT_TRUE(ordinary.wantsFiles);
}

TEST_F(EngineSearch, SnippetKeywordBeatsAWebSearchWithTheSameKeyword) {
  SearchSettings settings = engine.settings();
  // Its keyword equals the snippet keyword apart from case, so both could claim "snip sig"; the
  // snippets must be asked first.
  settings.webSearches.push_back(webSearch("snips", "Snip", true, false));
  engine.setSettings(settings);
  SearchResponse response = engine.search("snip sig");
  ASSERT_EQ(ids(response.results), std::vector<std::string>{"snip:C:sig"});
}

TEST_F(EngineSearch, KeywordEntries) {
  struct Case {
    const char* typed;
    const char* title;
    const char* subtitle;
    const char* argument;
    bool valid;
  };
  // Exactly one space separates keyword and argument, and the rest is kept: "REPO  two words"
  // gives " two words", which placed into "Open {query} repo" leaves two spaces. An argument of
  // spaces alone counts as missing, so the row keeps its placeholder and is not valid.
  const Case cases[] = {
      {"repo ", "Open {query} repo", "Type an argument", "", false},
      {"repo   ", "Open {query} repo", "Type an argument", "  ", false},
      {"repo issues", "Open issues repo", "issues", "issues", true},
      {"REPO  two words", "Open  two words repo", " two words", " two words", true},
      {"lock2 now", "Lock it", "Locks", "now", true},
  };
  for (const auto& c : cases) {
    SearchResponse response = engine.search(c.typed);
    ASSERT_EQ(response.results.size(), 1u) << c.typed;
    const RankedResult& row = response.results[0];
    EXPECT_EQ(row.item.id, std::string(c.typed).starts_with("lock2") ? "wf:W:n" : "wf:W:k");
    EXPECT_EQ(row.item.title, c.title) << c.typed;
    EXPECT_EQ(row.item.subtitle, c.subtitle) << c.typed;
    EXPECT_EQ(row.item.argument, c.argument) << c.typed;
    EXPECT_EQ(row.item.isValid, c.valid) << c.typed;
    // The completion uses the keyword as the workflow spells it, even when REPO was typed.
    EXPECT_EQ(row.item.autocomplete, std::string(c.typed).starts_with("lock2") ? "lock2 " : "repo ");
    EXPECT_EQ(row.score, 10.0);
    EXPECT_EQ(response.special, SearchResponse::Special{}) << c.typed;
  }
}

TEST_F(EngineSearch, ScriptAndListFiltersAreSpecial) {
  const WorkflowEntry& tasks = engine.workflowEntries()[2];
  const WorkflowEntry& choices = engine.workflowEntries()[3];
  // Guards the fixed indices above: a reordered fixture stops here instead of comparing the wrong
  // entries.
  ASSERT_EQ(tasks.keyword, "tasks");
  ASSERT_EQ(choices.keyword, "lf");

  SearchResponse script = engine.search("tasks  today ");
  EXPECT_TRUE(script.results.empty());
  // The engine only names the entry and its argument and lists no rows. One space after the
  // keyword is dropped; the remaining " today " keeps its outer spaces, which may matter to the
  // script.
  EXPECT_EQ(script.special, SearchResponse::Special{(SearchResponse::ScriptFilter{tasks, " today "})});

  SearchResponse all = engine.search("lf ");
  EXPECT_EQ(all.special, SearchResponse::Special{(SearchResponse::ListFilter{choices, ""})});
  // A row's id is the entry's id followed by the id of the list item, so rows of different filters
  // stay apart.
  EXPECT_EQ(ids(all.results), (std::vector<std::string>{"wf:W:l:1", "wf:W:l:2", "wf:W:l:3", "wf:W:l:4"}));
  EXPECT_EQ(all.results[0].item.argument, "a1");
  EXPECT_EQ(all.results[0].item.subtitle, "first");
  EXPECT_EQ(all.results[0].item.symbolName, "list.bullet");
  for (const auto& row : all.results) EXPECT_EQ(row.score, 10.0);

  // Picks do not lift list-filter rows that do not match.
  for (int i = 0; i < 5; ++i) knowledge->record("ab", "wf:W:l:2", now);
  knowledge->record("ab", "wf:W:l:3", now);
  SearchResponse filtered = engine.search("lf ab");
  EXPECT_EQ(filtered.special, SearchResponse::Special{(SearchResponse::ListFilter{choices, "ab"})});
  // Abacus begins with "ab" and comes before "Alpha beta", which matches with its two initials.
  // Gamma and Delta have no b and stay out, whatever was picked.
  EXPECT_EQ(ids(filtered.results), (std::vector<std::string>{"wf:W:l:3", "wf:W:l:1"}));
  // This row was picked for the same text too, yet has no boost: list filters are ranked without
  // learned picks.
  EXPECT_EQ(filtered.results[0].learnedBoost, 0);

  SearchSettings few = engine.settings();
  few.maxResults = 2;
  engine.setSettings(few);
  // The limit also cuts lists that were not ranked: two of the four items remain.
  EXPECT_EQ(engine.search("lf ").results.size(), 2u);
}

TEST_F(EngineSearch, AKeywordEntryWhoseNodeIsGoneAnswersNothing) {
  // The entry comes from the second workflow, but the id W finds the first, which has no such node.
  Workflow workflow = workflowWith("W", {node("k", keywordNode("gone", "Gone", "", ArgumentRequirement::none))});
  engine.setWorkflows({workflowWith("W", {}), workflow});
  // Entries are collected from both workflows, so the keyword is known; only the lookup of its
  // node through the workflow id fails.
  ASSERT_EQ(engine.workflowEntries().size(), 1u);
  SearchResponse response = engine.search("gone x");
  EXPECT_TRUE(response.results.empty());
  EXPECT_EQ(response.special, SearchResponse::Special{});
}

TEST_F(EngineSearch, CalculatorRowComesFirstAndPushesTheLastOut) {
  std::vector<SearchItem> apps;
  // Nine applications, a to i, with titles of equal length that all begin with the query. Their
  // scores tie, so the title text orders them.
  for (char c = 'a'; c <= 'i'; ++c) apps.push_back(application(std::string("2+2 ") + c));
  engine.setApplications(apps);

  SearchResponse response = engine.search("2+2");
  // Nine is the limit here: the calculator row takes one place and leaves eight for the
  // applications, a to h.
  ASSERT_EQ(response.results.size(), 9u);
  const RankedResult& calc = response.results[0];
  EXPECT_EQ(calc.item.id, "calc");
  EXPECT_EQ(calc.item.title, "4");
  EXPECT_EQ(calc.item.argument, "4");
  EXPECT_EQ(calc.item.subtitle, "2+2 \u2014 Enter to copy");
  EXPECT_EQ(calc.item.symbolName, "equal.square");
  EXPECT_EQ(calc.item.kind, ItemKind::calculator);
  EXPECT_EQ(calc.score, 10.0);
  EXPECT_EQ(response.results[8].item.id, "app:2+2 h") << "the ninth application drops out";

  SearchSettings off = engine.settings();
  off.includeCalculator = false;
  engine.setSettings(off);
  SearchResponse without = engine.search("2+2");
  // Without the calculator row all nine applications fit.
  EXPECT_EQ(without.results.size(), 9u);
  for (const auto& row : without.results) EXPECT_NE(row.item.id, "calc");
}

TEST_F(EngineSearch, WebRowsJoinTheRankingOnlyWhenStrong) {
  // "g" is Google's keyword (0.95); "goo" only begins a word of "Search Google" (below 0.9).
  const auto keyword = ids(engine.search("g").results);
  EXPECT_NE(std::find(keyword.begin(), keyword.end(), "web:google"), keyword.end());
  SearchResponse weak = engine.search("goo");
  for (const auto& row : weak.results) EXPECT_NE(row.item.kind, ItemKind::webSearch);

  // Every built-in title begins with "Search": only three web rows are ranked.
  SearchResponse prefix = engine.search("search");
  int webRows = 0;
  for (const auto& row : prefix.results) webRows += row.item.kind == ItemKind::webSearch;
  EXPECT_EQ(webRows, 3);
}

TEST_F(EngineSearch, SwitchesLeaveOnlyWorkflowAndWebRows) {
  // This pane would match "lo" below, so its absence from the rows shows that the switch works.
  engine.setSystemSettings({settingsPane("Lock Screen")});
  SearchSettings off = engine.settings();
  off.includeApplications = off.includeSystemSettings = off.includeSystemCommands = false;
  off.includeCalculator = off.includeFiles = false;
  // The catalogs stay filled; the switches decide at search time which of them take part.
  engine.setSettings(off);

  SearchResponse response = engine.search("lo");
  EXPECT_EQ(ids(response.results), std::vector<std::string>{"wf:W:n"});
  EXPECT_FALSE(response.wantsFiles);
  // G Cats Viewer also begins with g but is switched off with the applications, which leaves the
  // web search found by its keyword.
  EXPECT_EQ(ids(engine.search("g").results), std::vector<std::string>{"web:google"});
}

}  // namespace
}  // namespace vesk
