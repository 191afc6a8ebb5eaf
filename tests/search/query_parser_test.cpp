#include "search/query_parser.hpp"

#include <gtest/gtest.h>

namespace vesk {
namespace {

using std::nullopt;
using std::optional;
using std::string;

struct ParseCase {
  const char* typed;
  QueryMode mode;
  const char* term;
  const char* keyword;
  optional<string> argument;
};

std::ostream& operator<<(std::ostream& out, const ParseCase& c) { return out << "'" << c.typed << "'"; }

class QueryParserParse : public testing::TestWithParam<ParseCase> {};

TEST_P(QueryParserParse, ReadsTypedText) {
  const auto& c = GetParam();
  ParsedQuery parsed = QueryParser::parse(c.typed);
  EXPECT_EQ(parsed.mode, c.mode);
  EXPECT_EQ(parsed.term, c.term);
  EXPECT_EQ(parsed.keyword, c.keyword);
  EXPECT_EQ(parsed.argument, c.argument);
}

// The mode table: paths first, then a leading space or apostrophe, then the word prefixes
// (any case, each with its space), then everything else as typed.
INSTANTIATE_TEST_SUITE_P(ModeTable, QueryParserParse,
                         testing::Values(
                             // Paths navigate, unchanged.
                             ParseCase{"/", QueryMode::navigate, "/", "/", nullopt},
                             ParseCase{"/Users/Ann Lee", QueryMode::navigate, "/Users/Ann Lee", "/users/ann",
                                       string("Lee")},
                             ParseCase{"~", QueryMode::navigate, "~", "~", nullopt},
                             ParseCase{"~/Doc", QueryMode::navigate, "~/Doc", "~/doc", nullopt},
                             ParseCase{"~foo", QueryMode::standard, "~foo", "~foo", nullopt},
                             ParseCase{"~ ", QueryMode::standard, "~ ", "~", string("")},
                             // A leading space or apostrophe opens files; the space test comes before the words.
                             ParseCase{" in x", QueryMode::openFile, "in x", "in", string("x")},
                             ParseCase{"'Report 2024 ", QueryMode::openFile, "Report 2024", "report", string("2024")},
                             ParseCase{"'", QueryMode::openFile, "", "", nullopt},
                             ParseCase{" \t notes\t", QueryMode::openFile, "notes", "notes", nullopt},
                             // Word prefixes, any case, then trimmed of spaces and tabs.
                             ParseCase{"Open Notes", QueryMode::openFile, "Notes", "notes", nullopt},
                             ParseCase{"OPEN notes", QueryMode::openFile, "notes", "notes", nullopt},
                             ParseCase{"find   report  ", QueryMode::findFile, "report", "report", nullopt},
                             ParseCase{"Find Tax Return", QueryMode::findFile, "Tax Return", "tax", string("Return")},
                             ParseCase{"in ", QueryMode::contents, "", "", nullopt},
                             ParseCase{"IN\u00a0x", QueryMode::standard, "IN\u00a0x", "in\u00a0x", nullopt},
                             ParseCase{"in  budget\u3000", QueryMode::contents, "budget", "budget", nullopt},
                             // Without their space the words are ordinary queries.
                             ParseCase{"open", QueryMode::standard, "open", "open", nullopt},
                             ParseCase{"in", QueryMode::standard, "in", "in", nullopt},
                             ParseCase{"finder", QueryMode::standard, "finder", "finder", nullopt},
                             ParseCase{"in\tx", QueryMode::standard, "in\tx", "in\tx", nullopt},
                             // Standard queries keep their blanks; only the first space splits.
                             ParseCase{"g  cats", QueryMode::standard, "g  cats", "g", string(" cats")},
                             ParseCase{"x ", QueryMode::standard, "x ", "x", string("")},
                             ParseCase{"", QueryMode::standard, "", "", nullopt},
                             ParseCase{"Ärger ÖL", QueryMode::standard, "Ärger ÖL", "ärger", string("ÖL")},
                             // A space carrying a combining mark is no space.
                             ParseCase{"a \u0301b c", QueryMode::standard, "a \u0301b c", "a \u0301b", string("c")},
                             ParseCase{" \u0301x", QueryMode::standard, " \u0301x", " \u0301x", nullopt}));

TEST(ParsedQuery, SplitsTheTermAtItsFirstSpaceOnly) {
  ParsedQuery parsed(QueryMode::findFile, "WIKI  Large  Hadron\tCollider ");
  EXPECT_EQ(parsed.mode, QueryMode::findFile);
  EXPECT_EQ(parsed.keyword, "wiki");
  EXPECT_EQ(parsed.argument, " Large  Hadron\tCollider ");

  ParsedQuery tabbed(QueryMode::standard, "G\tcats");
  EXPECT_EQ(tabbed.keyword, "g\tcats");
  EXPECT_EQ(tabbed.argument, nullopt);

  // Full lower-case mapping, not just ASCII.
  EXPECT_EQ(ParsedQuery(QueryMode::standard, "ΣΟΦΙΑ x").keyword, "σοφια");
}

TEST(QueryParserMetadata, OneClausePerWord) {
  EXPECT_EQ(QueryParser::spotlightQuery("foo bar", "kMDItemDisplayName"),
            "kMDItemDisplayName == \"foo*\"cdw && kMDItemDisplayName == \"bar*\"cdw");
  EXPECT_EQ(QueryParser::spotlightQuery("  tax   2024 ", "kMDItemDisplayName"),
            "kMDItemDisplayName == \"tax*\"cdw && kMDItemDisplayName == \"2024*\"cdw");
  EXPECT_EQ(QueryParser::contentsQuery("quarterly"), "kMDItemTextContent == \"quarterly*\"cdw");
  // Only U+0020 separates words.
  EXPECT_EQ(QueryParser::contentsQuery("a\tb"), "kMDItemTextContent == \"a\tb*\"cdw");
}

TEST(QueryParserMetadata, NoWordsNoQuery) {
  for (const char* term : {"", " ", "     "}) {
    EXPECT_EQ(QueryParser::spotlightQuery(term, "kMDItemDisplayName"), nullopt) << "'" << term << "'";
    EXPECT_EQ(QueryParser::contentsQuery(term), nullopt) << "'" << term << "'";
  }
}

TEST(QueryParserMetadata, EscapesQuotesStarsApostrophesAndBackslashes) {
  EXPECT_EQ(QueryParser::contentsQuery("say\"hi\""), "kMDItemTextContent == \"say\\\"hi\\\"*\"cdw");
  EXPECT_EQ(QueryParser::contentsQuery("it's *.txt C:\\x"),
            "kMDItemTextContent == \"it\\'s*\"cdw && kMDItemTextContent == \"\\*.txt*\"cdw && "
            "kMDItemTextContent == \"C:\\\\x*\"cdw");
  // A quotation mark carrying a combining mark still cannot end the quoted word.
  EXPECT_EQ(QueryParser::contentsQuery("a\"\u0301"), "kMDItemTextContent == \"a\\\"\u0301*\"cdw");
  // A word ending in a backslash cannot escape the closing quotation mark.
  EXPECT_EQ(QueryParser::contentsQuery("x\\"), "kMDItemTextContent == \"x\\\\*\"cdw");
}

}  // namespace
}  // namespace vesk
