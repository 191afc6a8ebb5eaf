// The query language of the file index, read the way the search core and the file searcher
// write it, and judged on real names and types.
#include <gtest/gtest.h>

#include <string>
#include <variant>

#include "platform/file_index/metadata_query_parser.hpp"
#include "platform/file_index/predicate_evaluation.hpp"
#include "search/query_parser.hpp"
#include "services/file_searcher.hpp"

namespace vesk::fileindex {
namespace {

MetadataPredicate parsed(const std::string& query) {
  auto result = parseMetadataQuery(query);
  if (auto* error = std::get_if<FileQueryError>(&result)) ADD_FAILURE() << query << ": " << error->message;
  return std::get<MetadataPredicate>(result);
}

bool matchesFile(const std::string& query, const std::string& name, bool isFolder = false) {
  const FoldedText folded = foldText(name, kIndexFold);
  const FileTypes types = isFolder ? kFolderTypes : typesOfFileName(name);
  return evaluate(parsed(query), FileFacts{name, FoldedView{folded.text, folded.wordStarts, 0}, types.tree,
                                           types.primary}) == Truth::yes;
}

std::string nameQuery(const std::string& term) { return *QueryParser::spotlightQuery(term, "kMDItemDisplayName"); }

struct NameCase {
  std::string query;
  std::string name;
  bool matches;
};

TEST(MetadataQueryParser, PatternsModifiersAndEscapesOnNames) {
  const NameCase cases[] = {
      // The form the search core writes, and the form with a leading wildcard.
      {R"(kMDItemDisplayName == "rep*"cdw)", "Quarterly Report.pdf", true},
      {R"(kMDItemDisplayName == "*rep*"cdw)", "Quarterly Report.pdf", true},
      {R"(kMDItemDisplayName == "port*"cdw)", "Quarterly Report.pdf", false},
      {R"(kMDItemDisplayName == "*port*"cdw)", "Report.pdf", false},
      {R"(kMDItemDisplayName == "rep*"cdw)", "2024_report-final.txt", true},
      {R"(kMDItemDisplayName == "fin*"cdw)", "2024_report-final.txt", true},
      // Without word basis the pattern covers the whole name.
      {R"(kMDItemDisplayName == "*port*"cd)", "Report.pdf", true},
      {R"(kMDItemDisplayName == "rep*"cd)", "Quarterly Report.pdf", false},
      {R"(kMDItemDisplayName == "report.pdf"cd)", "Report.PDF", true},
      {R"(kMDItemDisplayName == "report"cd)", "Report.pdf", false},
      // Word-based without a closing wildcard: a whole word.
      {R"(kMDItemDisplayName == "report"cdw)", "Quarterly Report.pdf", true},
      {R"(kMDItemDisplayName == "rep"cdw)", "Quarterly Report.pdf", false},
      // Case and diacritics only where the modifiers say so.
      {R"(kMDItemDisplayName == "REP*"cdw)", "report.txt", true},
      {R"(kMDItemDisplayName == "REP*"dw)", "report.txt", false},
      {R"(kMDItemDisplayName == "cafe*"cdw)", "Café menu.txt", true},
      {R"(kMDItemDisplayName == "cafe*"cdw)", "Cafe\u0301 menu.txt", true},
      {R"(kMDItemDisplayName == "cafe*"cw)", "Café menu.txt", false},
      {R"(kMDItemDisplayName == "café*"cw)", "CAFÉ menu.txt", true},
      {R"(kMDItemDisplayName == "strasse*"cdw)", "Straße.txt", true},
      {R"(kMDItemDisplayName == "æble*"cdw)", "Æble.txt", true},
      // Every escape stands for its character; an escaped star is no wildcard.
      {R"(kMDItemDisplayName == "a\"b*"cdw)", "a\"b.txt", true},
      {R"(kMDItemDisplayName == "a\\b*"cdw)", "a\\b.txt", true},
      {R"(kMDItemDisplayName == "it\'s*"cdw)", "it's mine.txt", true},
      {R"(kMDItemDisplayName == "a\*b*"cdw)", "a*b.txt", true},
      {R"(kMDItemDisplayName == "a\*b*"cdw)", "axb.txt", false},
      {R"(kMDItemDisplayName == "a*b*"cdw)", "axb.txt", true},
      {R"(kMDItemDisplayName == 'single*'cdw)", "single quotes", true},
      // != and the boolean operators, && binding tighter than ||.
      {R"(kMDItemDisplayName != "rep*"cdw)", "notes.txt", true},
      {R"(kMDItemDisplayName == "x*"cdw || kMDItemDisplayName == "y*"cdw && kMDItemDisplayName == "z*"cdw)", "x", true},
      {R"(kMDItemDisplayName == "x*"cdw || kMDItemDisplayName == "y*"cdw && kMDItemDisplayName == "z*"cdw)", "y",
       false},
      {R"(kMDItemDisplayName == "x*"cdw || kMDItemDisplayName == "y*"cdw && kMDItemDisplayName == "z*"cdw)", "y z",
       true},
      {R"((kMDItemDisplayName == "x*"cdw || kMDItemDisplayName == "y*"cdw) && kMDItemDisplayName == "z*"cdw)", "x",
       false},
      // What the search core builds from a typed term.
      {nameQuery("quar rep"), "Quarterly Report.pdf", true},
      {nameQuery("quar rep"), "Quarterly.pdf", false},
      {nameQuery("it's \"quoted\" a*b back\\slash"), "it's \"quoted\" a*b back\\slash.txt", true},
      {nameQuery("it's \"quoted\" a*b back\\slash"), "it's \"quoted\" axb back\\slash.txt", false},
  };
  for (const NameCase& c : cases) EXPECT_EQ(matchesFile(c.query, c.name), c.matches) << c.query << " on " << c.name;
}

struct CategoryCase {
  std::vector<FileCategory> categories;
  std::string name;
  bool isFolder;
  bool matches;
};

TEST(MetadataQueryParser, CategoryClausesOfTheFileSearcher) {
  using enum FileCategory;
  const CategoryCase cases[] = {
      {{folders}, "Reports", true, true},
      {{folders}, "report.txt", false, false},
      {{images, pdfs}, "report.jpg", false, true},
      {{images, pdfs}, "report.pdf", false, true},
      {{images, pdfs}, "report.txt", false, false},
      {{documents}, "report.docx", false, true},
      {{documents}, "report.odt", false, true},
      {{documents}, "report.xlsx", false, true},
      {{archives}, "report.docx", false, false},
      {{archives}, "report.tar.gz", false, true},
      {{archives}, "report.iso", false, true},
      {{code}, "report.cpp", false, true},
      {{code}, "report.sh", false, true},
      {{code}, "report.json", false, true},
      {{code}, "report.png", false, false},
      {{media}, "report.mp3", false, true},
      {{media}, "report.mkv", false, true},
      {{other}, "Reports", true, false},
      {{other}, "report.bin", false, true},
      {{other, folders}, "Reports", true, true},
      {{}, "Reports", true, true},
  };
  for (const CategoryCase& c : cases) {
    const std::string query = nameQuery("rep") + FileSearcher::categoryClause(c.categories);
    EXPECT_EQ(matchesFile(query, c.name, c.isFolder), c.matches) << query << " on " << c.name;
  }
}

TEST(MetadataQueryParser, MalformedQueriesAreRefusedWithAReason) {
  const std::string malformed[] = {
      "",
      "kMDItemDisplayName",
      R"(kMDItemDisplayName == "abc)",
      R"(kMDItemDisplayName = "abc")",
      R"(kMDItemFSName == "abc")",
      R"(kMDItemDisplayName == "abc"cdx)",
      R"(kMDItemDisplayName == abc)",
      R"((kMDItemDisplayName == "abc")",
      R"(kMDItemDisplayName == "abc"))",
      R"(kMDItemDisplayName == "a\nb")",
      R"(kMDItemDisplayName == "abc" &&)",
      R"(kMDItemDisplayName == "abc" || || kMDItemDisplayName == "d")",
      R"(kMDItemDisplayName == "abc" kMDItemDisplayName == "d")",
  };
  for (const std::string& query : malformed) {
    auto result = parseMetadataQuery(query);
    ASSERT_TRUE(std::holds_alternative<FileQueryError>(result)) << query;
    EXPECT_TRUE(std::get<FileQueryError>(result).message.starts_with("The file search query cannot be read")) << query;
  }
}

}  // namespace
}  // namespace vesk::fileindex
