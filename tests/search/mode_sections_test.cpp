/*
 * Checks the sections the search engine builds for its separate listings: clipboard history,
 * snippets, recently used applications and web searches, plus the test for whether a typed keyword
 * is known. Each test fills the engine through its setters, asks for sections or rows and compares
 * titles, hints, row order and scores. Picks recorded in the knowledge store must change the
 * recent list but leave snippet search alone. Settings and contents stay in the engine between
 * calls, so within a test the order of the setters matters.
 */
#include <gtest/gtest.h>

#include "search/engine_fixture.hpp"

namespace vesk {
namespace {

using namespace vesk::testing;
using std::nullopt;
using Strings = std::vector<std::string>;

// GoogleTest builds a new fixture object for each test, so entries and settings put into its
// engine by one test are not there in the next.
class ModeSections : public ::testing::Test, public EngineFixture {
 protected:
  static constexpr double kDay = 86400;
  // Strong and weak matches of "report" in each age group, in history order (pinned first).
  void fillClipboard() {
    // The fourth argument pins an entry and the third is its age in seconds. Pinned entries of 5
    // and 2 days still belong under Pinned, an age of exactly kDay counts as Yesterday and 3 *
    // kDay as Earlier.
    engine.setClipboard({
        clip("pinWeak", "repxort", 5 * kDay, true),        // a subsequence: a weak match (0.36)
        clip("pinOther", "grocery list", 2 * kDay, true),  // no match
        clip("todayWeak", "reXport", 60),
        clip("todayStrong", "report draft", 120, false, "Editor"),
        clip("yesterdayStrong", "report final", kDay),
        clip("yesterdayWeak", "xrepoxrt", kDay + 60),
        clip("tooWeak", "rxexpxoxrxt", kDay + 120),  // 0.25: below the least match
        clip("old", "the report", 3 * kDay),
    });
  }
  // Reduces sections to titles and row ids, keeping the order of both, so one comparison covers
  // grouping and sorting. Hints and scores are dropped here and need checks of their own.
  std::vector<std::pair<std::string, Strings>> grouped(const std::vector<ResultSection>& sections) const {
    std::vector<std::pair<std::string, Strings>> out;
    for (const auto& section : sections) out.emplace_back(section.title, ids(section.results));
    return out;
  }
};

TEST_F(ModeSections, ClipboardGroupsFollowTheGroupOrderNotTheScores) {
  fillClipboard();
  using Groups = std::vector<std::pair<std::string, Strings>>;
  // The weak pinned match stays above the strong one of today, since groups keep their fixed
  // order. Inside Today the better match moves up: todayStrong comes first although todayWeak
  // precedes it in the history. pinOther and tooWeak drop out.
  EXPECT_EQ(grouped(engine.clipboardSections("report", now)),
            (Groups{{"Pinned", {"clip:pinWeak"}},
                    {"Today", {"clip:todayStrong", "clip:todayWeak"}},
                    {"Yesterday", {"clip:yesterdayStrong", "clip:yesterdayWeak"}},
                    {"Earlier", {"clip:old"}}}));

  // Held in a local because the references below point into it.
  auto sections = engine.clipboardSections("report", now);
  const RankedResult& pinned = sections[0].results[0];
  EXPECT_LT(pinned.score, 0.6);
  EXPECT_GE(pinned.score, 0.3);
  // Equal scores mean that nothing is added to the text match for a clipboard row.
  EXPECT_EQ(pinned.score, pinned.matchScore);
  const RankedResult& strong = sections[1].results[0];
  EXPECT_GE(strong.score, 0.6);
  EXPECT_TRUE(strong.highlight.empty());
  EXPECT_EQ(strong.item.title, "report draft");
  EXPECT_EQ(strong.item.subtitle, "Editor");
  EXPECT_EQ(strong.item.kind, ItemKind::clipboard);
  EXPECT_EQ(strong.item.argument, "todayStrong");
  for (const auto& section : sections) EXPECT_EQ(section.hint, nullopt);

  // Without a term every entry is listed, in history order within its group.
  EXPECT_EQ(grouped(engine.clipboardSections("", now)),
            (Groups{{"Pinned", {"clip:pinWeak", "clip:pinOther"}},
                    {"Today", {"clip:todayWeak", "clip:todayStrong"}},
                    {"Yesterday", {"clip:yesterdayStrong", "clip:yesterdayWeak", "clip:tooWeak"}},
                    {"Earlier", {"clip:old"}}}));
  // With no term there is nothing to match, so the row gets fixed values instead of a computed
  // score.
  EXPECT_EQ(engine.clipboardSections("", now)[0].results[0].score, 10.0);
  EXPECT_EQ(engine.clipboardSections("", now)[0].results[0].matchScore, 1.0);
}

TEST_F(ModeSections, ClipboardShowsTheFirstNonEmptyLineAndMatchesThePreparedTitle) {
  engine.setClipboard({clip("A", "\n\n\t first line \nsecond line", 60)});
  // The term stands only in the second line, which the title does not show, so matching has to
  // reach past the displayed line.
  auto sections = engine.clipboardSections("second", now);
  ASSERT_EQ(sections.size(), 1u);
  const RankedResult& row = sections[0].results[0];
  EXPECT_EQ(row.item.title, "first line");
  EXPECT_EQ(row.item.subtitle, "");
  EXPECT_EQ(row.item.id, "clip:A");
}

TEST_F(ModeSections, ClipboardWithNothingToShow) {
  struct Case {
    bool filled;
    const char* term;
    const char* row;
  };
  // The wording depends on the term, not on the history: an empty clipboard with "x" typed reports
  // no match, and only an empty term says that nothing was copied.
  const Case cases[] = {
      {false, "", "Nothing copied yet"},
      {false, "x", "Nothing on the clipboard matches"},
      {true, "zzzz", "Nothing on the clipboard matches"},
  };
  for (const auto& c : cases) {
    if (c.filled) {
      fillClipboard();
    } else {
      // Clears the history explicitly, so a case does not depend on what the one before it left in
      // the shared engine.
      engine.setClipboard({});
    }
    // Even with nothing to list there is one section holding an informational row, under the title
    // "Clipboard" instead of a group's.
    EXPECT_EQ(engine.clipboardSections(c.term, now),
              (std::vector<ResultSection>{
                  ResultSection{"Clipboard", nullopt, {RankedResult::info("clip-none", c.row, "doc.on.clipboard")}}}))
        << c.term;
  }
}

TEST_F(ModeSections, SnippetSections) {
  std::vector<Snippet> many;
  for (int i = 0; i < 60; ++i) many.push_back(snippet("m" + std::to_string(i), "Memo " + std::to_string(i), "", "x"));
  engine.setSnippets({collection("C1", "Mail", {snippet("sig", "Signature", "sig", "Ann")}),
                      collection("C2", "Memos", many),
                      collection("C3", "Off", {snippet("o", "Off", "o", "o")}, "", false)});

  // Without a term the collections come in their given order with all their rows, 60 for Memos,
  // and the disabled collection C3 is left out. The hint switches between singular and plural.
  auto listed = engine.snippetSections("");
  ASSERT_EQ(listed.size(), 2u);
  EXPECT_EQ(listed[0].title, "Mail");
  EXPECT_EQ(listed[0].hint, "1 snippet");
  EXPECT_EQ(listed[0].results[0].score, 10.0);
  EXPECT_EQ(listed[1].title, "Memos");
  EXPECT_EQ(listed[1].hint, "60 snippets");
  EXPECT_EQ(listed[1].results.size(), 60u);

  // A learned pick does not lift Memo 59 into the best 50.
  for (int i = 0; i < 10; ++i) knowledge->record("memo", "snip:C2:m59", now);
  // All 60 memos match, but a search keeps 50 rows and the hint counts those kept. Ten titles have
  // one digit (Memo 0 to 9) and fifty have two, so Memo 59 stands last and would need a boost to
  // get in.
  auto searched = engine.snippetSections("memo");
  ASSERT_EQ(searched.size(), 1u);
  EXPECT_EQ(searched[0].title, "Memos");
  EXPECT_EQ(searched[0].hint, "50 snippets");
  ASSERT_EQ(searched[0].results.size(), 50u);
  for (const auto& row : searched[0].results) {
    EXPECT_NE(row.item.id, "snip:C2:m59");
    EXPECT_EQ(row.learnedBoost, 0);
  }
  EXPECT_EQ(searched[0].results[0].item.title, "Memo 0") << "shorter titles first on equal scores";

  const auto none = std::vector<ResultSection>{
      ResultSection{"Snippets", nullopt, {RankedResult::info("snip-none", "No snippets match", "text.quote")}}};
  EXPECT_EQ(engine.snippetSections("zzzz"), none);
  // Spaces are not treated like the empty term, which would list everything.
  EXPECT_EQ(engine.snippetSections("   "), none) << "a term of spaces matches nothing";
  engine.setSnippets({});
  // Unlike the clipboard, an empty snippet store gives the same row as a failed search.
  EXPECT_EQ(engine.snippetSections(""), none);
}

TEST_F(ModeSections, RecentListsOnlyUsedApplications) {
  engine.setApplications({application("Safari"), application("Notes"), application("Mail")});
  knowledge->record("s", "app:Safari", now);
  knowledge->record("m", "app:Mail", now);
  knowledge->record("m2", "app:Mail", now);
  knowledge->record("l", "cmd:lock", now.adding(-1));
  for (int i = 0; i < 5; ++i) knowledge->record("l", "cmd:lock", now);

  auto recent = engine.recentResults(4);
  // Mail has two picks and Safari one. Notes was never picked, and cmd:lock is left out despite
  // six picks because it is not an application.
  EXPECT_EQ(ids(recent), (Strings{"app:Mail", "app:Safari"}));
  // Picks made under different typed texts, "m" and "m2", add up for the same application.
  EXPECT_EQ(recent[0].score, 2.0);
  EXPECT_EQ(recent[0].matchScore, 0);
  EXPECT_EQ(recent[0].learnedBoost, 1.0);
  EXPECT_EQ(ids(engine.recentResults(1)), Strings{"app:Mail"});

  knowledge->record("n", "app:Notes", now);
  knowledge->record("n", "app:Notes", now);
  // Notes and Mail now both have two picks, and Notes comes first in the catalog. Safari leads the
  // catalog but has only one pick, so the count decides before the catalog order does.
  EXPECT_EQ(ids(engine.recentResults(4)), (Strings{"app:Notes", "app:Mail", "app:Safari"}))
      << "equal counts keep catalog order";

  // The picks are still recorded at this point; switching learning off is enough to empty the
  // list.
  engine.setLearningEnabled(false);
  EXPECT_TRUE(engine.recentResults(4).empty());
}

TEST_F(ModeSections, KeywordTest) {
  SearchSettings settings = engine.settings();
  settings.webSearches[2].isEnabled = false;  // github, "gh"
  engine.setSettings(settings);
  engine.setWorkflows(
      {workflowWith("W", {node("k", keywordNode("Repo", "Repo", "", ArgumentRequirement::none))}),
       workflowWith("D", {node("k", keywordNode("off", "Off", "", ArgumentRequirement::none))}, false)});
  const std::pair<const char*, bool> cases[] = {
      {"g cats", true}, {"WIKI x", true}, {"gh x", false}, {"repo x", true}, {"off x", false}, {"cats x", false},
  };
  // The parser lower-cases the first word, so "WIKI x" asks for "wiki". The workflow's keyword is
  // stored as "Repo" and must still be found by "repo", so case may not matter on the stored side
  // either. Keywords of disabled searches and workflows are unknown.
  for (const auto& [typed, known] : cases) EXPECT_EQ(engine.isKnownKeyword(QueryParser::parse(typed)), known) << typed;
}

TEST_F(ModeSections, WebFallbackSection) {
  // A web row the caller already has. It must stay first in the section, and github must not be
  // listed a second time from the settings.
  const RankedResult given{CatalogRows::webSearch(WebSearch::defaults()[2]), 1.5, 1, 0, {}};
  struct Case {
    std::vector<WebSearch> searches;
    bool nothingElse;
    std::optional<std::string> title;
    Strings rows;
  };
  // The last two flags of webSearch are enabled and fallback. With other results present the
  // defaults add only google; with nothing else they add three. In the last two cases the only
  // search marked as a fallback is disabled, and the given row stands alone.
  const Case cases[] = {
      {WebSearch::defaults(), false, "Search the Web", {"web:github", "web:google"}},
      {WebSearch::defaults(),
       true,
       "No matches \u2014 search the web",
       {"web:github", "web:google", "web:duckduckgo", "web:wikipedia"}},
      // No search marked as a fallback: the first enabled one.
      {{webSearch("a", "a", false, false), webSearch("b", "b", true, false), webSearch("c", "c", true, false)},
       false,
       "Search the Web",
       {"web:github", "web:b"}},
      {{webSearch("a", "a", false, true), webSearch("b", "b", true, false)},
       true,
       "No matches \u2014 search the web",
       {"web:github"}},
      {{webSearch("a", "a", false, true)}, false, "Search the Web", {"web:github"}},
  };
  for (const auto& c : cases) {
    SearchSettings settings = engine.settings();
    settings.webSearches = c.searches;
    engine.setSettings(settings);
    auto section = engine.webFallbackSection("red fox", {given}, c.nothingElse);
    // Stops the test here if there is no section, since the lines below dereference it.
    ASSERT_TRUE(section);
    EXPECT_EQ(section->title, c.title);
    EXPECT_EQ(section->hint, nullopt);
    EXPECT_EQ(ids(section->results), c.rows);
    // Starts at 1 because row 0 is the given one, which keeps its own score and title.
    for (std::size_t i = 1; i < section->results.size(); ++i) {
      EXPECT_EQ(section->results[i].score, 10.0);
      EXPECT_TRUE(section->results[i].item.title.ends_with(" for 'red fox'"));
    }
  }

  // Starts again from the defaults, so the searches of the last case play no part. With fallbacks
  // off, no search is added: without given rows there is no section at all, and a given row is
  // still shown.
  SearchSettings off = SearchSettings::defaults();
  off.showFallbacks = false;
  engine.setSettings(off);
  EXPECT_EQ(engine.webFallbackSection("red fox", {}, true), nullopt);
  EXPECT_EQ(engine.webFallbackSection("red fox", {given}, false), (ResultSection{"Search the Web", nullopt, {given}}));
}

}  // namespace
}  // namespace vesk
