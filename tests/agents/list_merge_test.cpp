// Snippet collections merge by id, and inside one changed on both sides, field by field
// as one record and snippet by snippet.
#include "agents/list_merge.hpp"

#include <gtest/gtest.h>

namespace vesk {
namespace {

// The name follows the id, so two snippets with the same id can differ only in content.
Snippet snippet(const std::string& id, const std::string& content) {
  Snippet s;
  s.id = id;
  s.name = id;
  s.content = content;
  return s;
}

// Only the prefix and the snippets vary between versions, which gives one field of the
// collection's own and one list to merge.
SnippetCollection collection(const std::string& id, const std::string& prefix, std::vector<Snippet> snippets) {
  SnippetCollection c;
  c.id = id;
  c.prefix = prefix;
  c.snippets = std::move(snippets);
  return c;
}

TEST(ListMerge, CollectionsChangedOnBothSidesMergeTheirSnippets) {
  // The common ancestor of every case. A side counts as changed only where it differs from this,
  // which is why a prefix of ";" never beats the other side's new one.
  auto base = std::vector{collection("C", ";", {snippet("a", "1"), snippet("b", "1")})};
  struct Case {
    const char* what;
    std::vector<SnippetCollection> ours, theirs, expected;
  };
  // In the third case both sides changed snippet "a", and ours, "2", wins over "3". Snippet "b"
  // still goes, because they deleted it and we had left it as it was.
  const Case cases[] = {
      {"we renamed the prefix, they added a snippet",
       {collection("C", "!", {snippet("a", "1"), snippet("b", "1")})},
       {collection("C", ";", {snippet("a", "1"), snippet("b", "1"), snippet("n", "1")})},
       {collection("C", "!", {snippet("a", "1"), snippet("b", "1"), snippet("n", "1")})}},
      {"they renamed the prefix, we changed a snippet",
       {collection("C", ";", {snippet("a", "2"), snippet("b", "1")})},
       {collection("C", "?", {snippet("a", "1"), snippet("b", "1")})},
       {collection("C", "?", {snippet("a", "2"), snippet("b", "1")})}},
      {"both changed the prefix and the same snippet: ours",
       {collection("C", "!", {snippet("a", "2"), snippet("b", "1")})},
       {collection("C", "?", {snippet("a", "3")})},
       {collection("C", "!", {snippet("a", "2")})}},
      {"they deleted the collection we changed: it stays",
       {collection("C", ";", {snippet("a", "2"), snippet("b", "1")})},
       {},
       {collection("C", ";", {snippet("a", "2"), snippet("b", "1")})}},
      {"we deleted the collection, they left it alone: it goes", {}, base, {}},
  };
  // The last two cases belong together: a deletion holds against an untouched collection but gives
  // way to a changed one.
  for (const auto& c : cases) EXPECT_EQ(mergeCollections(base, c.ours, c.theirs), c.expected) << c.what;
}

}  // namespace
}  // namespace vesk
