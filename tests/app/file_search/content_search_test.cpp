// Searching inside files: bounded reads that never block, and words found whatever their accents.
#include <sys/stat.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "app/file_search/file_tree_fixture.hpp"

namespace vesk::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::UnorderedElementsAre;

using ContentSearch = FileTreeTest;

// One file writes its accents as combining marks and the other as single characters, and the plain
// query must find both. "presumed" holds the same letters, but not at the start of a word.
TEST_F(ContentSearch, FindsWordsAtWordStartsWithoutAccentsOrCase) {
  write("accent.txt", "Mon re\u0301sume\u0301 est pre\u0302t.\n", 3);
  write("precomposed.md", "Das RÉSUMÉ liegt bei.\n", 2);
  write("inside.txt", "a presumed result\n", 1);
  write("resume.txt", "nothing to see here\n", 1);
  startIndex();
  // Contents, not names, decide; newest first.
  EXPECT_THAT(titles(find("resume", true)), ElementsAre("precomposed.md", "accent.txt"));
  EXPECT_THAT(titles(find("resu pret", true)), ElementsAre("accent.txt"));
  EXPECT_THAT(find("sume", true), IsEmpty());
}

TEST_F(ContentSearch, AFifoALargeFileAndABinaryFileNeitherBlockNorMatch) {
  // Nothing ever writes to this pipe, so a plain blocking open or read of it would hang the
  // search.
  ASSERT_EQ(::mkfifo(path("pipe.txt").c_str(), 0600), 0);
  // The word stands at the very start, so it is the size of the file that leaves it out.
  write("large.txt", "needle\n" + std::string(3 * 1024 * 1024, 'x'), 2);
  // The explicit length keeps the zero byte, at which a plain literal would end.
  write("binary.txt", std::string("needle\0", 7) + "more", 2);
  write("small.txt", "a needle in a small file\n", 1);
  startIndex();
  EXPECT_THAT(titles(find("needle", true)), ElementsAre("small.txt"));
}

TEST_F(ContentSearch, StopsAfterThreeTimesTheLimitAndKeepsTheCategoryClause) {
  for (int i = 0; i < 12; ++i) write("note " + std::to_string(i) + ".txt", "shared word\n", 1 + i);
  write("shared.json", "{\"shared\": 1}\n", 0.5);
  startIndex();
  // Thirteen files match, but no more than the limit are delivered.
  EXPECT_EQ(find("shared", true, 2).size(), 2u);
  SearchSettings code = settings({FileCategory::code});
  // The twelve text notes pass the code category along with the JSON file, which makes 13.
  EXPECT_EQ(find("shared", true, 40, &code).size(), 13u);
  SearchSettings pdfs = settings({FileCategory::pdfs});
  EXPECT_THAT(find("shared", true, 40, &pdfs), IsEmpty());
}

}  // namespace
}  // namespace vesk::testing
