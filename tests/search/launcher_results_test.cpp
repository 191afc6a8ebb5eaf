/*
 * Drives the search engine through launcherResults and checks the sections, rows and flags it
 * returns for one typed text. A given mode decides the answer; without one, folder paths come
 * before the calculator, and calculations and keywords replace the ordinary search with its capped
 * sections and web fallback. The fixture supplies the engine and the time, and whatever a test
 * sets on the engine stays for its later calls, so the order of steps within a test matters.
 */
#include <fstream>

#include <gtest/gtest.h>

#include "search/engine_fixture.hpp"
#include "search/file_navigator.hpp"
#include "support/temp_folder.hpp"

namespace vesk {
namespace {

using namespace vesk::testing;
using std::nullopt;
using Strings = std::vector<std::string>;

// googletest builds a new fixture object for each TEST_F, and the second base adds the engine and
// the helpers the tests call directly.
class LauncherResultsBuilder : public ::testing::Test, public EngineFixture {
 protected:
  LauncherResults results(std::string_view typed, std::optional<LauncherMode> mode = nullopt) {
    return engine.launcherResults(typed, mode, now);
  }
  // Every field besides the sections, for the table of cases.
  struct Shape {
    // The defaults describe an answer with no mode, folder, file request or flag, so Shape{} fits
    // a keyword's answer and a case names just the fields up to the last one that differs.
    Shape(std::optional<LauncherMode> mode = nullopt, bool navigation = false,
          std::optional<FileSearchRequest> fileSearch = nullopt, bool isEmptyQuery = false, bool isCalculation = false)
        : mode(mode),
          navigation(navigation),
          fileSearch(std::move(fileSearch)),
          isEmptyQuery(isEmptyQuery),
          isCalculation(isCalculation) {}
    std::optional<LauncherMode> mode;
    bool navigation;
    std::optional<FileSearchRequest> fileSearch;
    bool isEmptyQuery;
    bool isCalculation;
    bool operator==(const Shape&) const = default;
  };
  // Leaves out the typed term and the special case, which the tests compare on their own where
  // they matter.
  static Shape shapeOf(const LauncherResults& r) {
    return Shape{r.mode, r.navigation.has_value(), r.fileSearch, r.isEmptyQuery, r.isCalculation};
  }
};

// Each case has either a hint row or a file request. With nothing but blanks typed, the section
// holds one hint and no search is asked for. With text, the section starts empty and the request
// carries the trimmed words, its second value true for the contents mode alone. The term stays
// untrimmed: " invoice " is kept while the request holds "invoice".
TEST_F(LauncherResultsBuilder, FileModes) {
  struct Case {
    LauncherMode mode;
    const char* typed;
    const char* section;
    std::optional<std::string> infoRow;
    std::optional<FileSearchRequest> fileSearch;
  };
  const Case cases[] = {
      {LauncherMode::files, "", "Files", "Type a file name", nullopt},
      {LauncherMode::find, " \t", "Files", "Type a file name", nullopt},
      {LauncherMode::contents, "", "Files", "Type a word to search inside files", nullopt},
      {LauncherMode::files, " invoice ", "Files", nullopt, FileSearchRequest{"invoice", false, 40}},
      {LauncherMode::find, "invoice", "Files", nullopt, FileSearchRequest{"invoice", false, 40}},
      {LauncherMode::contents, " invoice ", "Files containing \u201Cinvoice\u201D", nullopt,
       FileSearchRequest{"invoice", true, 40}},
  };
  for (const auto& c : cases) {
    LauncherResults r = results(c.typed, c.mode);
    const std::string label = std::string(rawValue(c.mode)) + " '" + c.typed + "'";
    EXPECT_EQ(r.term, c.typed) << label;
    EXPECT_EQ(shapeOf(r), (Shape{c.mode, false, c.fileSearch, false, false})) << label;
    ASSERT_EQ(r.sections.size(), 1u) << label;
    EXPECT_EQ(r.sections[0].title, c.section) << label;
    EXPECT_EQ(r.sections[0].hint, nullopt) << label;
    if (c.infoRow) {
      EXPECT_EQ(r.sections[0].results,
                std::vector<RankedResult>{RankedResult::info("files-hint", *c.infoRow, "magnifyingglass")})
          << label;
    } else {
      EXPECT_TRUE(r.sections[0].results.empty()) << label;
    }
  }
}

TEST_F(LauncherResultsBuilder, ClipboardAndSnippetModesUseTheirSections) {
  engine.setClipboard({clip("A", "alpha text", 60), clip("B", "beta", 120)});
  engine.setSnippets({collection("C", "Mail", {snippet("S", "Signature", "sig", "Ann")})});

  // The blanks around the text are dropped before the lookup, so " alp " has to give the sections
  // the engine itself returns for "alp".
  LauncherResults clipboard = results(" alp ", LauncherMode::clipboard);
  EXPECT_EQ(clipboard.sections, engine.clipboardSections("alp", now));
  EXPECT_EQ(clipboard.sections[0].results[0].item.id, "clip:A");
  EXPECT_EQ(shapeOf(clipboard), (Shape{LauncherMode::clipboard}));

  LauncherResults snippets = results("sig", LauncherMode::snippets);
  EXPECT_EQ(snippets.sections, engine.snippetSections("sig"));
  EXPECT_EQ(snippets.sections[0].title, "Mail");
  EXPECT_EQ(shapeOf(snippets), (Shape{LauncherMode::snippets}));
}

TEST_F(LauncherResultsBuilder, WebModeOffersTheGoogleSearchEvenWhenDisabled) {
  changeSettings([](SearchSettings& s) { s.webSearches[0].isEnabled = false; });
  LauncherResults r = results(" weather", LauncherMode::google);
  EXPECT_EQ(shapeOf(r), (Shape{LauncherMode::google}));
  ASSERT_EQ(r.sections.size(), 1u);
  EXPECT_EQ(r.sections[0].title, "Google");
  ASSERT_EQ(r.sections[0].results.size(), 1u);
  const RankedResult& row = r.sections[0].results[0];
  EXPECT_EQ(row.item.id, "web:google");
  EXPECT_EQ(row.item.title, "Search Google for 'weather'");
  EXPECT_EQ(row.score, 10.0);

  // Without a search of id "google" the first built-in one stands in.
  changeSettings([](SearchSettings& s) { s.webSearches = {webSearch("other", "o", true, true)}; });
  // The settings hold just "other" by now, so the row cannot come from them. Empty text keeps the
  // row but makes it invalid.
  LauncherResults fallback = results("", LauncherMode::google);
  EXPECT_EQ(fallback.sections[0].title, "Google");
  EXPECT_EQ(fallback.sections[0].results[0].item.id, "web:google");
  EXPECT_FALSE(fallback.sections[0].results[0].item.isValid) << "nothing typed yet";
}

class FolderNavigation : public LauncherResultsBuilder {
 protected:
  FolderNavigation() {
    engine.setHome(home.path().string() + "/");
    std::filesystem::create_directories(home / "Empty");
    std::filesystem::create_directories(home / "One");
    // Each stream is a temporary that closes at the end of its statement, so the files are written
    // out before a test lists them.
    std::ofstream(home / "One" / "only.txt") << "x";
    std::ofstream(home / "notes.md") << "x";
    std::ofstream(home / ".secret") << "x";
  }
  TempFolder home;
};

// The text after the last slash filters the folder before it, so "~/zzz" looks in the home folder
// for "zzz". Names sort without regard to case, files and folders mixed: "notes.md" stands between
// "Empty" and "One". A hidden name shows once the filter starts with a dot, so "~" counts 3 items
// although the folder holds 4. The hint counts real entries, so an information row goes with "0
// items".
TEST_F(FolderNavigation, ListsTheTypedFolder) {
  struct Case {
    const char* typed;
    const char* title;
    const char* hint;
    Strings rows;
  };
  const Case cases[] = {
      {"~", "Home", "3 items", {"Empty", "notes.md", "One"}},
      {"~/", "Home", "3 items", {"Empty", "notes.md", "One"}},
      {"~/One/", "One", "1 item", {"only.txt"}},
      {"~/Empty/", "Empty", "0 items", {"Empty folder"}},
      {"~/zzz", "Home", "0 items", {"Nothing matches \u201Czzz\u201D"}},
      {"~/.se", "Home", "1 item", {".secret"}},
  };
  for (const auto& c : cases) {
    LauncherResults r = results(c.typed);
    ASSERT_EQ(r.sections.size(), 1u) << c.typed;
    const ResultSection& section = r.sections[0];
    EXPECT_EQ(section.title, c.title) << c.typed;
    EXPECT_EQ(section.hint, c.hint) << c.typed;
    Strings titles;
    for (const auto& row : section.results) titles.push_back(row.item.title);
    EXPECT_EQ(titles, c.rows) << c.typed;
    EXPECT_EQ(r.navigation, FileNavigator::parse(c.typed, engine.home())) << c.typed;
    EXPECT_TRUE(r.navigation.has_value()) << c.typed;
    EXPECT_EQ(r.special, SearchResponse::Special{}) << c.typed;
    EXPECT_EQ(shapeOf(r), (Shape{nullopt, true})) << c.typed;
  }
  EXPECT_EQ(results("~/Empty/").sections[0].results[0].item.id, "info:nav-empty");
  EXPECT_EQ(results("~/Empty/").sections[0].results[0].item.symbolName, "folder");
}

TEST_F(FolderNavigation, RootAndSlashFiltersComeBeforeTheCalculator) {
  LauncherResults root = results("/");
  EXPECT_EQ(root.sections[0].title, "File System");
  for (const auto& row : root.sections[0].results) EXPECT_NE(row.item.path, "/") << "no row for the folder itself";

  // The leading slash makes this a path and not the end of a division, and "2" becomes the filter
  // within the root.
  LauncherResults slashTwo = results("/2");
  EXPECT_FALSE(slashTwo.isCalculation);
  EXPECT_EQ(slashTwo.sections[0].title, "File System");
  EXPECT_EQ(slashTwo.navigation->filter, "2");

  // Without navigation the same kind of path is plain search text, and the file request keeps its
  // "~/" unexpanded.
  changeSettings([](SearchSettings& s) { s.fileNavigation = false; });
  LauncherResults searched = results("~/notes");
  EXPECT_EQ(searched.navigation, nullopt);
  EXPECT_EQ(searched.fileSearch, (FileSearchRequest{"~/notes", false, 20}));
}

TEST_F(LauncherResultsBuilder, BlankTextShowsRecentAndTheClipboardPreview) {
  engine.setApplications({application("Safari"), application("Notes"), application("Mail"), application("Maps"),
                          application("Music"), application("Photos")});
  // Gives five applications one use each, and the loop after it gives Notes three more, so Notes
  // leads with a score of 1 + 3 = 4. All uses carry the same time, so it cannot decide the order.
  // Safari has no use and stays out of the list.
  for (const char* name : {"Mail", "Maps", "Music", "Photos", "Notes"})
    knowledge->record("x", "app:" + std::string(name), now);
  for (int i = 0; i < 3; ++i) knowledge->record("n", "app:Notes", now);
  knowledge->record("cmd", "cmd:lock", now);
  // The first clip begins with empty lines and holds two lines of text, so its row title has to
  // skip to the first line with text and lose the blanks around it.
  engine.setClipboard({clip("P", "\n\n  pinned line  \nsecond", 600, true, "Editor"), clip("A", "a", 60),
                       clip("B", "b", 120), clip("C", "c", 180)});

  for (const char* typed : {"", "  \t "}) {
    LauncherResults r = results(typed);
    EXPECT_EQ(r.term, typed);
    EXPECT_EQ(shapeOf(r), (Shape{nullopt, false, nullopt, true, false}));
    ASSERT_EQ(titles(r.sections), (Strings{"Recent", "Clipboard"}));
    EXPECT_EQ(r.sections[0].hint, nullopt);
    // Four rows at most: Photos has as many uses as Mail, Maps and Music but falls past the end.
    EXPECT_EQ(ids(r.sections[0].results), (Strings{"app:Notes", "app:Mail", "app:Maps", "app:Music"}));
    EXPECT_EQ(r.sections[0].results[0].score, 4.0);
    EXPECT_EQ(r.sections[0].results[0].learnedBoost, 1.0);
    EXPECT_EQ(r.sections[1].hint, "type clip for more");
    EXPECT_EQ(ids(r.sections[1].results), (Strings{"clip:P", "clip:A", "clip:B"}));
    const RankedResult& pinned = r.sections[1].results[0];
    EXPECT_EQ(pinned.item.title, "pinned line");
    EXPECT_EQ(pinned.item.subtitle, "Editor");
    EXPECT_EQ(pinned.score, 10.0);
    EXPECT_EQ(pinned.matchScore, 1.0);
  }

  // With nothing learned to show and no clips, both sections disappear instead of standing empty,
  // while the text still counts as an empty query.
  engine.setLearningEnabled(false);
  engine.setClipboard({});
  LauncherResults quiet = results("");
  EXPECT_TRUE(quiet.sections.empty());
  EXPECT_TRUE(quiet.isEmptyQuery);
}

TEST_F(LauncherResultsBuilder, CalculationReplacesEveryOtherSection) {
  // This title matches the typed text, so its absence from the first answer shows that a
  // calculation pushes other sections out; once the calculator is off, the same application is
  // found.
  engine.setApplications({application("2+2 notes")});
  LauncherResults sum = results(" 2+2 ");
  EXPECT_EQ(shapeOf(sum), (Shape{nullopt, false, nullopt, false, true}));
  ASSERT_EQ(titles(sum.sections), Strings{"Calculator"});
  ASSERT_EQ(sum.sections[0].results.size(), 1u);
  const SearchItem& row = sum.sections[0].results[0].item;
  EXPECT_EQ(row.id, "calc:0");
  EXPECT_EQ(row.title, "4");
  EXPECT_EQ(row.subtitle, "2+2 =");
  EXPECT_EQ(row.argument, "4");
  EXPECT_EQ(row.kind, ItemKind::calculator);
  EXPECT_EQ(row.symbolName, "plus.forwardslash.minus");
  EXPECT_EQ(sum.sections[0].results[0].score, 10.0);

  LauncherResults conversion = results("5 km");
  ASSERT_TRUE(conversion.isCalculation);
  ASSERT_GT(conversion.sections[0].results.size(), 1u);
  EXPECT_EQ(conversion.sections[0].results[1].item.id, "calc:1");

  changeSettings([](SearchSettings& s) { s.includeCalculator = false; });
  LauncherResults searched = results("2+2");
  EXPECT_FALSE(searched.isCalculation);
  EXPECT_EQ(titles(searched.sections), (Strings{"Applications", "Search the Web"}));
}

TEST_F(LauncherResultsBuilder, KeywordQueriesShowTheSearchsOwnAnswer) {
  // This application also fits "g cats"; the keyword "g" must win and leave the web row alone in
  // the answer.
  engine.setApplications({application("G Cats Viewer")});
  engine.setWorkflows({workflowWith(
      "W", {node("k", keywordNode("repo", "Open {query}", "", ArgumentRequirement::required)),
            node("s", scriptFilterNode("tasks", "Tasks")),
            node("l", listFilterNode("lf", "Choices", {{"1", "Alpha", "", "a"}, {"2", "Beta", "", "b"}}))})});
  struct Case {
    const char* typed;
    const char* section;
    Strings rows;
    std::size_t special;  // index of the special case
  };
  // The script filter gives no rows here, just its titled section and a special case at index 1.
  // The list filter answers at once: "lf al" keeps Alpha, and "lf " with nothing after the keyword
  // lists both choices, each row id ending in the choice's own.
  const Case cases[] = {
      {"g cats", "Search the Web", {"web:google"}, 0},
      {"repo issues", "Workflow", {"wf:W:k"}, 0},
      {"tasks today", "Tasks", {}, 1},
      {"lf al", "Choices", {"wf:W:l:1"}, 2},
      {"lf ", "Choices", {"wf:W:l:1", "wf:W:l:2"}, 2},
  };
  for (const auto& c : cases) {
    LauncherResults r = results(c.typed);
    ASSERT_EQ(r.sections.size(), 1u) << c.typed;
    EXPECT_EQ(r.sections[0].title, c.section) << c.typed;
    EXPECT_EQ(r.sections[0].hint, nullopt) << c.typed;
    EXPECT_EQ(ids(r.sections[0].results), c.rows) << c.typed;
    EXPECT_EQ(r.special.index(), c.special) << c.typed;
    EXPECT_EQ(r.special, engine.search(c.typed).special) << c.typed;
    // The empty shape also says that a keyword's answer asks for no file search, unlike the
    // ordinary one below.
    EXPECT_EQ(shapeOf(r), Shape{}) << c.typed;
  }
  const RankedResult web = results("g cats").sections[0].results[0];
  EXPECT_EQ(web.item.argument, "https://www.google.com/search?q=cats");
  EXPECT_EQ(web.item.title, "Search Google for 'cats'");

  // A first word that is no keyword is an ordinary search.
  LauncherResults ordinary = results("cats viewer");
  EXPECT_EQ(titles(ordinary.sections), (Strings{"Applications", "Search the Web"}));
  EXPECT_EQ(ordinary.fileSearch, (FileSearchRequest{"cats viewer", false, 20}));
}

TEST_F(LauncherResultsBuilder, OrdinarySearchCapsEachSection) {
  std::vector<SearchItem> apps, panes;
  // Ten applications, five panes and five workflows match "lo", more than their sections take, so
  // the answer shows the caps: 6, 3 and 3 rows, then one web row.
  for (char c = 'a'; c <= 'j'; ++c) apps.push_back(application(std::string("Lo app ") + c));
  for (char c = 'a'; c <= 'e'; ++c) panes.push_back(settingsPane(std::string("Lo pane ") + c));
  engine.setApplications(apps);
  engine.setSystemSettings(panes);
  std::vector<WorkflowNode> nodes;
  // The keywords are "loa" to "loe", so "lo" begins each of them without being one, and the query
  // stays an ordinary search.
  for (char c = 'a'; c <= 'e'; ++c)
    nodes.push_back(node(std::string(1, c), keywordNode(std::string("lo") + c, std::string("Lo flow ") + c, "",
                                                        ArgumentRequirement::none)));
  engine.setWorkflows({workflowWith("W", nodes)});

  LauncherResults r = results(" lo ");
  ASSERT_EQ(titles(r.sections), (Strings{"Applications", "Settings & Commands", "Workflows", "Search the Web"}));
  EXPECT_EQ(ids(r.sections[0].results),
            (Strings{"app:Lo app a", "app:Lo app b", "app:Lo app c", "app:Lo app d", "app:Lo app e", "app:Lo app f"}));
  // Log Out (a shorter title that "lo" begins) beats the panes; three rows after the merge.
  EXPECT_EQ(ids(r.sections[1].results), (Strings{"cmd:logOut", "pane:Lo pane a", "pane:Lo pane b"}));
  EXPECT_EQ(ids(r.sections[2].results), (Strings{"wf:W:a", "wf:W:b", "wf:W:c"}));
  for (const auto& section : r.sections) EXPECT_EQ(section.hint, nullopt);
  EXPECT_EQ(ids(r.sections[3].results), Strings{"web:google"}) << "the first enabled fallback search";
  EXPECT_EQ(r.sections[3].results[0].item.title, "Search Google for 'lo'");
  EXPECT_EQ(r.fileSearch, (FileSearchRequest{"lo", false, 20}));
  EXPECT_EQ(r.term, " lo ");
  EXPECT_EQ(r.special, SearchResponse::Special{});

  // Commands include the mode rows: "clip" offers the clipboard history.
  LauncherResults clip = results("clip");
  ASSERT_FALSE(clip.sections.empty());
  EXPECT_EQ(clip.sections[0].title, "Settings & Commands");
  EXPECT_EQ(clip.sections[0].results[0].item.title, "Clipboard History");
}

TEST_F(LauncherResultsBuilder, WebFallbackEndsTheOrdinarySearch) {
  struct Case {
    const char* typed;
    bool includeFiles;
    std::int64_t fileLimit;
    bool showFallbacks;
    std::optional<std::string> lastSection;
    Strings webRows;
  };
  // The web section lists searches that match the typed text, then fallbacks. With "sea" the first
  // two rows are matches and "web:google" is the fallback, as the last case shows by turning
  // fallbacks off. With "g" the same search is both, and stays listed twice. A file limit of 0
  // counts like files switched off.
  const Case cases[] = {
      // Files may still arrive: one fallback row.
      {"qqxz", true, 3, true, "Search the Web", {"web:google"}},
      // Nothing else at all: every search marked as a fallback.
      {"qqxz", false, 3, true, "No matches \u2014 search the web", {"web:google", "web:duckduckgo", "web:wikipedia"}},
      {"qqxz", true, 0, true, "No matches \u2014 search the web", {"web:google", "web:duckduckgo", "web:wikipedia"}},
      // A strong web match leads the section.
      {"g", false, 3, true, "Search the Web", {"web:google", "web:google"}},
      {"sea", false, 3, true, "Search the Web", {"web:amazon", "web:github", "web:google"}},
      // Fallbacks switched off: only web matches remain, and no section without them.
      {"qqxz", false, 3, false, nullopt, {}},
      {"sea", false, 3, false, "Search the Web", {"web:amazon", "web:github"}},
  };
  for (const auto& c : cases) {
    // Sets all three switches for each case, since the engine keeps its settings from one pass of
    // the loop to the next.
    changeSettings([&](SearchSettings& s) {
      s.includeFiles = c.includeFiles;
      s.fileResultLimit = c.fileLimit;
      s.showFallbacks = c.showFallbacks;
    });
    LauncherResults r = results(c.typed);
    const std::string label = std::string(c.typed) + " files " + std::to_string(c.includeFiles) + " limit " +
                              std::to_string(c.fileLimit) + " fallbacks " + std::to_string(c.showFallbacks);
    // With no web section expected, other sections may still be there, so just the no-match title
    // is ruled out. The checks further down read the last section and need one.
    if (!c.lastSection) {
      for (const auto& section : r.sections) EXPECT_NE(section.title, "No matches \u2014 search the web") << label;
      continue;
    }
    ASSERT_FALSE(r.sections.empty()) << label;
    EXPECT_EQ(r.sections.back().title, *c.lastSection) << label;
    EXPECT_EQ(ids(r.sections.back().results), c.webRows) << label;
    for (const auto& row : r.sections.back().results) EXPECT_EQ(row.item.kind, ItemKind::webSearch) << label;
  }
}

// Needs no engine, so the result is built by hand. The empty section in the middle must add
// nothing and must not end the walk: 2 + 0 + 3 rows give 5, in order.
TEST(LauncherResultsRecord, AllResultsConcatenatesSections) {
  auto row = [](const std::string& id) { return RankedResult{fileItem("/" + id), 1, 1, 0, {}}; };
  LauncherResults r;
  r.sections = {ResultSection{"A", nullopt, {row("1"), row("2")}}, ResultSection{"B", "hint", {}},
                ResultSection{"C", nullopt, {row("3"), row("4"), row("5")}}};
  std::vector<std::string> ids;
  for (const auto& result : r.allResults()) ids.push_back(result.item.id);
  EXPECT_EQ(ids, (Strings{"/1", "/2", "/3", "/4", "/5"}));
  EXPECT_TRUE(LauncherResults{}.allResults().empty());
}

}  // namespace
}  // namespace vesk
