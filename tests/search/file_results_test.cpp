/*
 * Tests how files that arrive after the first launcher results are merged into them. The fixture
 * builds results for the typed text, then hands them with the delivered items to mergeFileResults,
 * which returns a new set, so one built result can be merged more than once. Without a mode the
 * files form a section just before the web section; in a file mode they are the single section.
 * The last test leaves merging aside and checks how decayed pick counts are rounded to whole
 * numbers.
 */
#include <cmath>

#include <gtest/gtest.h>

#include "foundation/path_text.hpp"
#include "search/engine_fixture.hpp"

namespace vesk {
namespace {

using namespace vesk::testing;
using std::nullopt;
using Strings = std::vector<std::string>;

// A name that "rpt" matches only as a scattered subsequence, below the ranker's 0.2.
const std::string kFaint = "xxxxxxxxxxrxxxxxxxxxxxxxpxxxxxxxxxxxxxxxxxxtxxxxxxxxxxxxxxxxxxxx";

class FileResults : public ::testing::Test, public EngineFixture {
 protected:
  // Runs both steps in a row with the same text, mode and time; a test that must change something
  // between building and merging calls the engine directly instead.
  LauncherResults merged(const std::vector<SearchItem>& items, std::string_view typed,
                         std::optional<LauncherMode> mode = nullopt) {
    return engine.mergeFileResults(items, engine.launcherResults(typed, mode, now));
  }
  static std::vector<SearchItem> reports(int count) {
    std::vector<SearchItem> items;
    for (int i = 0; i < count; ++i) items.push_back(fileItem("/data/report " + std::to_string(i) + ".txt"));
    return items;
  }
};

TEST_F(FileResults, DefaultResultsShowAtMostThreeFilesBeforeTheWebSection) {
  engine.setApplications({application("Reporter")});
  struct Case {
    std::int64_t fileResultLimit;
    Strings sections;
    std::size_t fileRows;
  };
  const Case cases[] = {
      {10, {"Applications", "Files", "Search the Web"}, 3},
      {2, {"Applications", "Files", "Search the Web"}, 2},
      {0, {"Applications", "Search the Web"}, 0},
  };
  for (const auto& c : cases) {
    // The builder's results were made while files were wanted; the limit changes before they arrive.
    LauncherResults built = engine.launcherResults(" report ", nullopt, now);
    // With 10 the section still stops at three rows, with 2 the setting is the tighter bound, and
    // with 0 the section is left out altogether.
    changeSettings([&](SearchSettings& s) { s.fileResultLimit = c.fileResultLimit; });
    LauncherResults r = engine.mergeFileResults(reports(8), built);
    // Back to a non-zero limit, so that the next round builds its results while files are wanted
    // and the comparison merge below has room for its rows.
    changeSettings([&](SearchSettings& s) { s.fileResultLimit = 3; });
    EXPECT_EQ(titles(r.sections), c.sections) << c.fileResultLimit;
    if (c.fileRows > 0) {
      const ResultSection& files = r.sections[1];
      EXPECT_EQ(files.hint, "start with ' for files only");
      // Eight delivered reports must show the same rows as delivering just the first c.fileRows of
      // them, so the cut keeps the head of the list.
      EXPECT_EQ(ids(files.results),
                Strings(ids(engine.mergeFileResults(reports(c.fileRows), built).sections[1].results)));
      EXPECT_EQ(files.results.size(), c.fileRows);
      EXPECT_EQ(files.results[0].item.id, "/data/report 0.txt");
    }
    // Everything but the sections is carried over.
    LauncherResults withoutSections = r;
    // With the sections swapped back, one equality check covers the remaining fields.
    withoutSections.sections = built.sections;
    EXPECT_EQ(withoutSections, built);
  }
}

TEST_F(FileResults, NothingElseFoundEndsWithTheNoMatchesSection) {
  LauncherResults none = merged({}, "qqxz");
  EXPECT_EQ(titles(none.sections), Strings{"No matches \u2014 search the web"});
  EXPECT_EQ(ids(none.sections[0].results), (Strings{"web:google", "web:duckduckgo", "web:wikipedia"}));

  // One file is enough to replace the no-matches section: the web section gets its usual title
  // back and shrinks from three engines to one.
  LauncherResults one = merged({fileItem("/data/qqxz.txt")}, "qqxz");
  EXPECT_EQ(titles(one.sections), (Strings{"Files", "Search the Web"}));
  EXPECT_EQ(ids(one.sections[1].results), Strings{"web:google"});

  // A second delivery for the same keystroke replaces the first merge.
  LauncherResults built = engine.launcherResults("qqxz", nullopt, now);
  // Merges into the built results, not into an earlier merge, so the file appears once however
  // often a delivery is repeated.
  LauncherResults again = engine.mergeFileResults({fileItem("/data/qqxz.txt")}, built);
  EXPECT_EQ(again, one);
}

TEST_F(FileResults, ExcludedFoldersAreNeverShown) {
  const std::string home = path::homeDirectory();
  std::vector<SearchItem> items = {fileItem(home + "/.cache/report.txt"), fileItem(home + "/report.txt"),
                                   fileItem(home + "/.local/share/Trash/files/report.txt")};
  SearchItem noPath = fileItem("/x/report.md");
  // Without a path there is nothing to compare with the excluded folders, so this item has to
  // stay.
  noPath.path = nullopt;
  items.push_back(noPath);
  LauncherResults r = merged(items, "report", LauncherMode::files);
  // Both names start with the query, and a prefix scores 0.9 + 0.08 * query length / name length:
  // 6 / 9 for report.md beats 6 / 10 for report.txt, although report.md was delivered last.
  EXPECT_EQ(ids(r.sections[0].results), (Strings{"/x/report.md", home + "/report.txt"})) << "the shorter name first";

  changeSettings([](SearchSettings& s) { s.excludedPaths.clear(); });
  // All four items return once the list is empty, which shows that the two missing above were
  // dropped by the exclusion and not by the ranking.
  EXPECT_EQ(merged(items, "report", LauncherMode::files).sections[0].results.size(), 4u);
}

TEST_F(FileResults, FileModes) {
  // The pick belongs to a file whose name does not contain the query. It gives b.pdf a boost in
  // contents mode, yet cannot bring it into the by-name results.
  knowledge->record("invoice", "/data/b.pdf", now);
  const std::vector<SearchItem> items = {fileItem("/data/a.txt"), fileItem("/data/b.pdf"),
                                         fileItem("/data/invoice.pdf")};
  struct Case {
    LauncherMode mode;
    const char* typed;
    const char* title;
    Strings rows;
    bool ranked;
  };
  const Case cases[] = {
      // Inside files: the search's order, never matched by name.
      {LauncherMode::contents,
       "invoice",
       "Files containing \u201Cinvoice\u201D",
       {"/data/a.txt", "/data/b.pdf", "/data/invoice.pdf"},
       false},
      // By name: ranked; the learned pick is carried into the score.
      {LauncherMode::files, "invoice", "Files", {"/data/invoice.pdf"}, true},
      // No name matches: the arrived items unranked rather than nothing.
      {LauncherMode::find, "zzz", "Files", {"/data/a.txt", "/data/b.pdf", "/data/invoice.pdf"}, false},
  };
  for (const auto& c : cases) {
    LauncherResults r = merged(items, c.typed, c.mode);
    ASSERT_EQ(r.sections.size(), 1u) << c.typed;
    EXPECT_EQ(r.sections[0].title, c.title);
    EXPECT_EQ(r.sections[0].hint, std::to_string(c.rows.size()) + " found");
    EXPECT_EQ(ids(r.sections[0].results), c.rows) << c.typed;
    if (!c.ranked) {
      for (const auto& row : r.sections[0].results) {
        EXPECT_EQ(row.score, 0);
        EXPECT_EQ(row.matchScore, 0);
        // Both sides are booleans that must agree: the boost is present for b.pdf under "invoice"
        // and absent for every other row, including b.pdf under "zzz", a text no pick relates to.
        EXPECT_EQ(row.learnedBoost > 0, row.item.id == "/data/b.pdf" && c.mode == LauncherMode::contents)
            << row.item.id;
      }
    }
  }

  std::vector<SearchItem> many;
  for (int i = 0; i < 50; ++i) many.push_back(fileItem("/data/n" + std::to_string(i)));
  // The cap of 40 rows holds for ranked names and, in the next line, for the unranked fallback
  // too.
  EXPECT_EQ(merged(many, "n", LauncherMode::files).sections[0].results.size(), 40u);
  EXPECT_EQ(merged(many, "zzz", LauncherMode::find).sections[0].results.size(), 40u);

  LauncherResults empty = merged({}, "report", LauncherMode::files);
  EXPECT_EQ(empty.sections,
            (std::vector<ResultSection>{ResultSection{
                "Files", nullopt, {RankedResult::info("files-none", "No files found", "magnifyingglass")}}}));
  // With nothing typed there is no text to quote, so the title falls back to plain "Files".
  LauncherResults hinted = merged({}, "", LauncherMode::contents);
  EXPECT_EQ(hinted.sections[0].title, "Files");
  EXPECT_EQ(hinted.sections[0].results[0].item.id, "info:files-none");
}

TEST_F(FileResults, FaintMatchesStayAndKeywordMatchesShowNoHighlight) {
  SearchItem faint = fileItem("/data/" + kFaint);
  SearchItem byKeyword = fileItem("/data/scan-0001.pdf");
  byKeyword.keywords = {"rpt quarterly"};
  LauncherResults r = merged({faint, byKeyword, fileItem("/data/unrelated.txt")}, "rpt");
  // Files stand right before the closing web section, so counting from the end works whatever
  // sections come first.
  const ResultSection& files = r.sections[r.sections.size() - 2];
  ASSERT_EQ(files.title, "Files");
  ASSERT_EQ(ids(files.results), (Strings{"/data/scan-0001.pdf", "/data/" + kFaint}));
  // The match was found in a keyword, and its positions would mean nothing in the title.
  EXPECT_TRUE(files.results[0].highlight.empty());
  // The keyword has 13 characters and starts with "rpt", so the prefix score is 0.9 + 0.08 * 3 /
  // 13, about 0.918; the keyword factor 0.95 brings it to about 0.873.
  EXPECT_NEAR(files.results[0].matchScore, 0.95 * 0.9 + 0.95 * 0.08 * 3 / 13, 1e-9);
  EXPECT_LT(files.results[1].matchScore, 0.2);
  EXPECT_FALSE(files.results[1].highlight.empty());
}

TEST_F(FileResults, UseCountRoundsTheDecayedCount) {
  const double halfLife = KnowledgeBase::kHalfLife;
  // One pick decayed to 0.49, and five picks one half-life ago (2.5, rounded away from zero).
  knowledge->record("faded", "faded", now.adding(-halfLife * std::log2(1 / 0.49)));
  for (int i = 0; i < 5; ++i) knowledge->record("old", "old", now.adding(-halfLife));
  knowledge->record("today", "today", now);
  // The picks must still be counted while learning is switched off.
  engine.setLearningEnabled(false);
  const std::pair<const char*, std::int64_t> cases[] = {{"today", 1}, {"faded", 0}, {"old", 3}, {"never", 0}};
  for (const auto& [id, count] : cases) EXPECT_EQ(engine.useCount(id), count) << id;
}

}  // namespace
}  // namespace vesk
