/*
 * Checks the wording and matching rules of the snippet list and editor as plain function calls,
 * without making widgets. Filtering yields indexes into the full list, and the tests turn these
 * back into keywords to compare them. The two previews share a fixed date, locale and time zone,
 * so their results do not change from run to run.
 */
#include <gtest/gtest.h>

#include "settings/panes/snippets/snippet_texts.hpp"

namespace vesk {
namespace {

// Takes the name first, and the id stays unset.
Snippet snippet(const std::string& name, const std::string& keyword, const std::string& content) {
  Snippet s;
  s.name = name;
  s.keyword = keyword;
  s.content = content;
  return s;
}

std::vector<std::string> keywordsFound(const std::vector<Snippet>& all, const std::string& filter) {
  std::vector<std::string> keywords;
  for (std::size_t index : filteredSnippets(all, filter)) keywords.push_back(all[index].keyword);
  return keywords;
}

TEST(SnippetList, FilterTrimsSpacesAndTabsAndIgnoresCaseButNotAccents) {
  const std::vector<Snippet> all = {snippet("Today", "date", "{date}"), snippet("Letter", "dear", "Dear Sir"),
                                    snippet("Café", "cafe", "coffee")};
  using K = std::vector<std::string>;
  struct Case {
    std::string filter;
    K expected;
  };
  // The filter is matched as one piece against each field: "café coffee" finds nothing although
  // the name and the content hold one half each. "CAFÉ" matches the name, so case is ignored
  // beyond ASCII too.
  const Case cases[] = {
      {"  DATE ", {"date"}},
      {"\tear", {"dear"}},  // only in content
      {"   ", {"date", "dear", "cafe"}},
      {"", {"date", "dear", "cafe"}},
      {";date", {}},
      {"CAFÉ", {"cafe"}},
      {"cafe", {"cafe"}},  // the keyword
      {"café coffee", {}},
      {"\ndate", {}},  // line breaks are not trimmed
  };
  for (const auto& c : cases) EXPECT_EQ(keywordsFound(all, c.filter), c.expected) << "filter: " << c.filter;
}

TEST(SnippetList, EmptyListTextTellsNoSnippetsFromNoMatches) {
  EXPECT_EQ(emptyListText({}), "No snippets yet. Press + to add one.");
  EXPECT_EQ(emptyListText({snippet("a", "b", "c")}), "No matches");
}

TEST(SnippetList, RowPreviewIsOneLineWithStandIns) {
  // Second 0 in UTC is what makes "{isodate}" come out as 1970-01-01 below.
  const PreviewContext context{Date::fromSeconds(0), "en_US", "UTC"};
  struct Case {
    std::string content, expected;
  };
  const Case cases[] = {
      {"{clipboard}", "\u2039clipboard\u203A"},
      {"a\nb", "a b"},
      {"{cursor}", "Empty"},
      {"", "Empty"},
      {"\n", " "},
      {"{isodate}", "1970-01-01"},
  };
  for (const auto& c : cases) EXPECT_EQ(rowPreview(c.content, context), c.expected) << c.content;
  // The editor's preview keeps line breaks, and shows a space where the row would say "Empty".
  EXPECT_EQ(editorPreview("{cursor}", context), " ");
  EXPECT_EQ(editorPreview("a\nb", context), "a\nb");
}

TEST(SnippetEditor, TokensAppendAtTheEndAndTheHeadingNamesTheTrigger) {
  Snippet s = snippet("Today", "date", "Today is");
  s = insertToken(s, "{date}");
  EXPECT_EQ(s.content, "Today is{date}");
  // A token already present is appended again, not skipped.
  EXPECT_EQ(insertToken(s, "{date}").content, "Today is{date}{date}");

  SnippetCollection c;
  c.prefix = ";";
  c.suffix = ".";
  const auto heading = previewHeading(c, snippet("Sig", "sig", ""));
  EXPECT_EQ(heading.lead + heading.trigger + heading.tail, "Preview \u00B7 what ;sig. expands to");
  // The prefix and suffix alone make no trigger: an empty keyword leaves all but the bare word
  // out.
  const auto bare = previewHeading(c, snippet("Sig", "", ""));
  EXPECT_EQ(bare.lead + bare.trigger + bare.tail, "Preview");
}

}  // namespace
}  // namespace vesk
