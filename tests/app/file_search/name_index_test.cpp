// The name index on its own: removals and renames leave stale rows behind until a compaction,
// and neither the stale rows nor the compaction may change what a query finds.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <variant>

#include "platform/file_index/metadata_query_parser.hpp"
#include "platform/file_index/name_query.hpp"
#include "search/query_parser.hpp"

namespace vesk::fileindex {
namespace {

using ::testing::ElementsAre;
using ::testing::UnorderedElementsAre;

std::vector<std::string> found(const NameIndex& index, const std::string& term, EntryId scope, std::size_t window = 10) {
  auto predicate = std::get<MetadataPredicate>(parseMetadataQuery(*QueryParser::spotlightQuery(term, "kMDItemDisplayName")));
  std::vector<std::string> paths;
  const NameQueryResult result = runNameQuery(index, predicate, {scope}, window);
  for (std::size_t i = 0; i < std::min(window, result.hits.size()); ++i) paths.push_back(index.path(result.hits[i].id));
  return paths;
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
  EXPECT_THAT(found(index, "temp", root), UnorderedElementsAre("/data/Projects/Temporary Notes.md", "/data/Projects/temp keeper.txt"));
  EXPECT_EQ(index.find("/data/Projects/temp keeper.txt"), kept);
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
