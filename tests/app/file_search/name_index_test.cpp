// The name index on its own: removals and renames leave stale rows behind until a compaction,
// and neither the stale rows nor the compaction may change what a query finds.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <random>
#include <string>
#include <variant>

#include "platform/file_index/growing_array.hpp"
#include "platform/file_index/metadata_query_parser.hpp"
#include "platform/file_index/name_query.hpp"
#include "platform/file_index/predicate_evaluation.hpp"
#include "search/query_parser.hpp"

namespace vesk::fileindex {
namespace {

using ::testing::ElementsAre;
using ::testing::UnorderedElementsAre;

std::vector<std::string> found(const NameIndex& index, const std::string& term, EntryId scope,
                               std::size_t window = 10) {
  auto predicate =
      std::get<MetadataPredicate>(parseMetadataQuery(*QueryParser::spotlightQuery(term, "kMDItemDisplayName")));
  std::vector<std::string> paths;
  const NameQueryResult result = runNameQuery(index, predicate, {scope}, window);
  for (std::size_t i = 0; i < std::min(window, result.hits.size()); ++i) paths.push_back(index.path(result.hits[i].id));
  return paths;
}

// Past the size where a table asks for huge pages it goes on growing by remapping; every value
// written before each growth must still be there, whether it was pushed or appended.
TEST(NameIndex, TablesKeepTheirRowsAsTheyGrowPastHugePages) {
  GrowingArray<std::uint32_t> table;
  auto valueAt = [](std::size_t at) { return static_cast<std::uint32_t>(at * 2654435761u); };
  constexpr std::size_t kRows = std::size_t{20} << 20;  // 80 MB: three growths after the first advice
  std::array<std::uint32_t, 1000> block;
  while (table.size() < kRows) {
    if (table.size() % 3 == 0) {
      for (std::size_t i = 0; i < block.size(); ++i) block[i] = valueAt(table.size() + i);
      table.append(block);
    } else {
      table.push_back(valueAt(table.size()));
    }
  }
  std::size_t wrong = 0;
  for (std::size_t at = 0; at < table.size(); ++at) wrong += table[at] != valueAt(at);
  EXPECT_EQ(wrong, 0u);
}

TEST(NameIndex, ChurnAndCompactionKeepQueriesRight) {
  NameIndex index;
  const EntryId root = index.addRoot("/data");
  const EntryId folder = index.add(root, EntryFacts{"Projects", true, false, 1});
  // Enough removals of long names to pass the compaction threshold several times over.
  const std::string padding(200, 'p');
  for (int round = 0; round < 60; ++round) {
    std::vector<EntryId> batch;
    for (int i = 0; i < 200; ++i)
      batch.push_back(index.add(folder, EntryFacts{"temp " + std::to_string(i) + " " + padding, false, true, round}));
    for (const EntryId id : batch) index.remove(id);
  }
  const EntryId kept = index.add(folder, EntryFacts{"temp keeper.txt", false, true, 5});
  index.add(folder, EntryFacts{"Temporary Notes.md", false, true, 9});
  const EntryId nested = index.add(folder, EntryFacts{"Archive", true, false, 1});
  index.add(nested, EntryFacts{"temp inside.txt", false, true, 7});

  EXPECT_EQ(index.liveCount(), 6u);
  EXPECT_THAT(found(index, "temp", root),
              ElementsAre("/data/Projects/Temporary Notes.md", "/data/Projects/Archive/temp inside.txt",
                          "/data/Projects/temp keeper.txt"));
  EXPECT_THAT(found(index, "temp", root, 1), ElementsAre("/data/Projects/Temporary Notes.md"));
  // Scopes: only what lies below the scope folder.
  EXPECT_THAT(found(index, "temp", nested), ElementsAre("/data/Projects/Archive/temp inside.txt"));
  // A removed folder takes its contents with it.
  index.remove(nested);
  EXPECT_THAT(found(index, "temp", root),
              UnorderedElementsAre("/data/Projects/Temporary Notes.md", "/data/Projects/temp keeper.txt"));
  EXPECT_EQ(index.find("/data/Projects/temp keeper.txt"), kept);
}

// A query reads only the word rows of its longest word's first letter and checks its other
// words on each candidate's own rows; what it finds must be exactly what evaluating every
// entry finds, newest first with ties in id order.
TEST(NameIndex, WordTableQueriesFindWhatEvaluatingEveryEntryFinds) {
  NameIndex index;
  const EntryId root = index.addRoot("/data");
  const EntryId inner = index.add(root, EntryFacts{"Inner Reports", true, false, 40});
  constexpr std::array<const char*, 12> kWords = {"Quarterly", "report", "Reports", "rep",    "résumé",  "RESUME",
                                                  "quartz",    "thesis", "the",     "Straße", "strasse", "2024"};
  std::mt19937 random(11);
  std::vector<EntryId> added;
  for (int i = 0; i < 900; ++i) {
    const std::string name = std::string(kWords[random() % kWords.size()]) + (random() % 2 ? " " : "-") +
                             kWords[random() % kWords.size()] + (random() % 2 ? ".txt" : "");
    // Few distinct last uses, so that ties are common.
    added.push_back(index.add(i % 3 ? root : inner, EntryFacts{name, false, true, std::int64_t(random() % 40)}));
  }
  // Removed entries leave rows behind that no query may return.
  for (std::size_t i = 0; i < added.size(); i += 7) index.remove(added[i]);

  auto below = [&](EntryId id, EntryId scope) {
    for (EntryId at = index.parent(id); at != kNoEntry; at = index.parent(at))
      if (at == scope) return true;
    return false;
  };
  for (const std::string term : {"quar rep", "rep quar", "r", "resume", "RÉSUMÉ", "the", "thes", "strasse", "straße",
                                 "2024 rep", "re re", "quarterly reports", "inner", "zebra"}) {
    const MetadataPredicate predicate =
        std::get<MetadataPredicate>(parseMetadataQuery(*QueryParser::spotlightQuery(term, "kMDItemDisplayName")));
    for (const EntryId scope : {root, inner}) {
      std::vector<NameQueryHit> everyMatch;
      for (EntryId id = 0; id < index.idLimit(); ++id) {
        if (!index.isLive(id) || index.isRoot(id) || !below(id, scope)) continue;
        const FileTypes types = index.types(id);
        if (evaluate(predicate, FileFacts{index.name(id), index.foldedName(id), types.tree, types.primary}) ==
            Truth::yes)
          everyMatch.push_back(NameQueryHit{id, index.lastUse(id)});
      }
      std::sort(everyMatch.begin(), everyMatch.end(), [](const NameQueryHit& a, const NameQueryHit& b) {
        return a.lastUse != b.lastUse ? a.lastUse > b.lastUse : a.id < b.id;
      });
      for (const std::size_t window : {std::size_t{5}, std::size_t{2000}}) {
        std::vector<EntryId> expected, got;
        for (std::size_t i = 0; i < std::min(window, everyMatch.size()); ++i) expected.push_back(everyMatch[i].id);
        for (const NameQueryHit& hit : runNameQuery(index, predicate, {scope}, window).hits) got.push_back(hit.id);
        EXPECT_EQ(got, expected) << "'" << term << "' under " << index.path(scope) << ", window " << window;
      }
    }
  }
}

TEST(NameIndex, AWiderRootAdoptsAnEarlierOne) {
  NameIndex index;
  const EntryId inner = index.addRoot("/data/Projects");
  index.add(inner, EntryFacts{"plan.txt", false, true, 1});
  const EntryId outer = index.addRoot("/data");
  index.adoptRoot(inner, outer, "Projects");
  EXPECT_THAT(index.roots(), ElementsAre(outer));
  EXPECT_THAT(found(index, "plan", outer), ElementsAre("/data/Projects/plan.txt"));
  EXPECT_THAT(found(index, "proj", outer), ElementsAre("/data/Projects"));
  EXPECT_EQ(index.find("/data/Projects/plan.txt"), index.childNamed(inner, "plan.txt"));
}

}  // namespace
}  // namespace vesk::fileindex
