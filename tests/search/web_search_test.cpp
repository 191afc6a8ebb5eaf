/*
 * Checks web searches from address template to finished row. The query is percent-encoded and
 * takes the place of each {query} mark, the result must be a well-formed URL, and item() turns it
 * into a launcher row. A failure on the way gives no address instead of an exception, and the row
 * is still made. The JSON tests then show that a stored search must be complete to be read.
 */
#include "search/web_search.hpp"

#include <gtest/gtest.h>

#include "foundation/json_read.hpp"
#include "search/url_text.hpp"

namespace vesk {
namespace {

using std::nullopt;

// Returns a reference into the shared list from WebSearch::defaults(), so it stays usable after
// the call. An unknown id throws and names itself, so a renamed built-in search is easy to spot.
const WebSearch& builtIn(const std::string& id) {
  for (const auto& search : WebSearch::defaults())
    if (search.id == id) return search;
  throw std::logic_error("no built-in search " + id);
}

TEST(WebSearchEncoding, KeepsOnlyQuerySafeCharacters) {
  struct Case {
    const char* query;
    const char* encoded;
  };
  // Characters that would split or end a query value, such as & = # and +, are escaped, while
  // others such as ' ( ) * and @ stay. Escaping works on UTF-8 bytes: "é" is the two bytes C3 A9
  // and becomes %C3%A9. The percent sign itself becomes %25, so "100%" gives "100%25".
  const Case cases[] = {
      {"a b&c", "a%20b%26c"},
      {"a+b=c&d?e#f/g", "a%2Bb%3Dc%26d%3Fe%23f%2Fg"},
      {"it's (x)*,;:~", "it's%20(x)*,;:~"},
      {"é", "%C3%A9"},
      {"100%", "100%25"},
      {"me@host $5 !", "me@host%20$5%20!"},
      {"[a]{b}|\"<>\\^`", "%5Ba%5D%7Bb%7D%7C%22%3C%3E%5C%5E%60"},
      {"tab\there\nnew", "tab%09here%0Anew"},
      {"日本", "%E6%97%A5%E6%9C%AC"},
      {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(percentEncodedQueryValue(c.query), c.encoded) << c.query;
  // The byte FF does not occur in UTF-8, so there is no result at all. That differs from the empty
  // query above, whose result is an empty string.
  EXPECT_EQ(percentEncodedQueryValue("bad\xff"), nullopt);
}

TEST(WebSearchUrl, FillsEveryMarkOrNone) {
  const WebSearch& google = builtIn("google");
  EXPECT_EQ(google.urlFor("red fox"), "https://www.google.com/search?q=red%20fox");

  // The slash is escaped in both places, so a query filled into the path stays within one segment:
  // "a/b" becomes a%2Fb.
  WebSearch twice{"t", "t", "Twice", "https://x.example/{query}?again={query}", true, false};
  EXPECT_EQ(twice.urlFor("a/b"), "https://x.example/a%2Fb?again=a%2Fb");

  // Without a mark the address is the same for any query, the empty one included.
  WebSearch fixed{"f", "f", "Fixed", "https://x.example/home", true, false};
  EXPECT_EQ(fixed.urlFor("anything at all"), "https://x.example/home");
  EXPECT_EQ(fixed.urlFor(""), "https://x.example/home");

  // Only the exact mark is replaced.
  WebSearch upper{"u", "u", "Upper", "https://x.example/?q={QUERY}", true, false};
  // {QUERY} is left in the text, and its braces then fail the URL check.
  EXPECT_EQ(upper.urlFor("x"), nullopt) << "braces are not allowed in a URL";

  // The encoded query cannot add parameters or a fragment.
  EXPECT_EQ(google.urlFor("x&safe=off#top"), "https://www.google.com/search?q=x%26safe%3Doff%23top");
}

TEST(WebSearchUrl, SystemApplicationsDefaults) {
  EXPECT_EQ(builtIn("dictionary").urlFor("serendipity"), "https://en.wiktionary.org/wiki/serendipity");
  // Spaces become %20, not a plus sign, also inside a query string.
  EXPECT_EQ(builtIn("maps").urlFor("1 Main St"), "https://www.openstreetmap.org/search?query=1%20Main%20St");
}

TEST(WebSearchUrl, TextThatIsNoUrlGivesNothing) {
  // The query is a plain "x" each time, so a failure can only come from the template.
  const char* templates[] = {
      "https://x.example/search now?q={query}",  // a space
      "https://x.example/é?q={query}",           // not ASCII
      "https://x.example/?q={query}#a#b",        // two fragments
      "https://x.example/%zz?q={query}",         // a broken escape
      "https://x.example:80a/?q={query}",        // a port that is no number
      "1http://x.example/?q={query}",            // a scheme starting with a digit
      "https://x.example/{query}%",              // a lone percent sign
  };
  for (const char* urlTemplate : templates) {
    WebSearch search{"s", "s", "S", urlTemplate, true, false};
    EXPECT_EQ(search.urlFor("x"), nullopt) << urlTemplate;
  }
  // Well-formed is a matter of syntax only: relative addresses and schemes other than https pass,
  // so the check does not promise a host or a web address.
  const char* wellFormed[] = {
      "https://user:pw@x.example:8080/a/b;c?q=1&r=%2F#frag/x?y",
      "https://[::1]:8080/",
      "mailto:ann@example.com",
      "relative/path?x",
      "/absolute",
  };
  for (const char* url : wellFormed) EXPECT_TRUE(isWellFormedURL(url)) << url;
  EXPECT_EQ((WebSearch{"e", "e", "Empty", "", true, false}.urlFor("x")), nullopt);
}

TEST(WebSearchItem, BlankQueryExplainsTheKeyword) {
  const WebSearch& google = builtIn("google");
  // Without a query the row is only a hint: it has no argument and is not valid, and its
  // autocomplete is the keyword with a space, ready for the search text.
  const SearchItem expected{
      .id = "web:google",
      .title = "Search Google",
      .subtitle = "Type g followed by your search",
      .kind = ItemKind::webSearch,
      .path = nullopt,
      .argument = nullopt,
      .keywords = {},
      .autocomplete = "g ",
      .symbolName = "magnifyingglass",
      .isValid = false,
  };
  // The last text contains U+3000, the ideographic space, so the blank test must know more than
  // ASCII spaces and tabs.
  for (const char* blank : {"", "   ", "\t", " \t \u3000"})
    EXPECT_EQ(google.item(blank), expected) << "'" << blank << "'";
}

TEST(WebSearchItem, QueryGivesTheFilledAddress) {
  SearchItem row = builtIn("google").item("red fox");
  EXPECT_EQ(row.title, "Search Google for 'red fox'");
  EXPECT_EQ(row.subtitle, "https://www.google.com/search?q=red%20fox");
  EXPECT_EQ(row.argument, "https://www.google.com/search?q=red%20fox");
  EXPECT_EQ(row.autocomplete, "g ");
  EXPECT_EQ(row.id, "web:google");
  EXPECT_TRUE(row.isValid);

  // Blanks around the query stay: only the blank test trims.
  SearchItem padded = builtIn("wikipedia").item("  cat ");
  // The title shows the query as typed, and the address escapes each blank: two before "cat" and
  // one after it give %20%20cat%20.
  EXPECT_EQ(padded.title, "Search Wikipedia for '  cat '");
  EXPECT_EQ(padded.argument, "https://en.wikipedia.org/wiki/Special:Search?search=%20%20cat%20");

  // A newline is not blank for this test.
  EXPECT_TRUE(builtIn("google").item("\n").isValid);
}

TEST(WebSearchItem, BrokenTemplateStillGivesARowWithoutAddress) {
  WebSearch broken{"mine", "m", "Mine", "https://x.example/my search?q={query}", true, false};
  SearchItem row = broken.item("cats");
  EXPECT_EQ(row.title, "Search Mine for 'cats'");
  // With no address to show, the subtitle falls back to the template as written.
  EXPECT_EQ(row.subtitle, "https://x.example/my search?q={query}");
  EXPECT_EQ(row.argument, nullopt);
  // isValid depends on there being a query, not on the address. Code that acts on a row must
  // therefore check the argument as well.
  EXPECT_TRUE(row.isValid);
}

TEST(WebSearch, BuiltInSearches) {
  const auto& defaults = WebSearch::defaults();
  // The loop below indexes the eight expected pairs with the size of the list, so a longer list
  // must stop the test here.
  ASSERT_EQ(defaults.size(), 8u);
  const std::pair<const char*, const char*> keywords[] = {
      {"google", "g"},   {"duckduckgo", "ddg"}, {"github", "gh"},         {"wikipedia", "wiki"},
      {"youtube", "yt"}, {"maps", "maps"},      {"dictionary", "define"}, {"amazon", "amazon"},
  };
  for (std::size_t i = 0; i < defaults.size(); ++i) {
    EXPECT_EQ(defaults[i].id, keywords[i].first);
    EXPECT_EQ(defaults[i].keyword, keywords[i].second);
    EXPECT_TRUE(defaults[i].isEnabled);
    EXPECT_TRUE(defaults[i].urlFor("x y").has_value()) << defaults[i].id;
  }
  EXPECT_EQ(builtIn("maps").name, "OpenStreetMap");
  EXPECT_EQ(builtIn("dictionary").name, "Wiktionary");
  std::vector<std::string> fallbacks;
  for (const auto& search : defaults)
    if (search.isFallback) fallbacks.push_back(search.id);
  // The fallbacks come out in list order, so moving a built-in search can change this result too.
  EXPECT_EQ(fallbacks, (std::vector<std::string>{"google", "duckduckgo", "wikipedia"}));
  // Site templates: the secure scheme, a path, one query key, the mark last.
  EXPECT_TRUE(builtIn("github").url.ends_with("/search?q={query}"));
  EXPECT_TRUE(builtIn("youtube").url.ends_with("/results?search_query={query}"));
  EXPECT_TRUE(builtIn("amazon").url.ends_with("/s?k={query}"));
  EXPECT_TRUE(builtIn("duckduckgo").url.ends_with("/?q={query}"));
  // Compares addresses, not contents. builtIn() hands out references into this list and relies on
  // its staying the same object.
  EXPECT_EQ(&WebSearch::defaults(), &defaults) << "built once and shared";
}

TEST(WebSearchJson, EveryKeyIsRequired) {
  // The unknown key "extra" is there to show that it is ignored, while the two flags differ from
  // each other so that a mix-up would be seen.
  const json complete = json::parse(
      R"({"id":"g","keyword":"g","name":"G","url":"https://g.example/?q={query}","isEnabled":false,"isFallback":true,"extra":1})");
  EXPECT_EQ(complete.get<WebSearch>(), (WebSearch{"g", "g", "G", "https://g.example/?q={query}", false, true}));

  for (const char* key : {"id", "keyword", "name", "url", "isEnabled", "isFallback"}) {
    // Each round starts from a fresh copy, so exactly one key is missing or null. Null is an error
    // here, unlike in SearchSettings, where null for maxResults leaves the default.
    json missing = complete;
    missing.erase(key);
    EXPECT_THROW(missing.get<WebSearch>(), DecodeError) << "without " << key;
    json null = complete;
    null[key] = nullptr;
    EXPECT_THROW(null.get<WebSearch>(), DecodeError) << "null " << key;
  }
  json wrongType = complete;
  wrongType["isEnabled"] = "yes";
  EXPECT_THROW(wrongType.get<WebSearch>(), DecodeError);
}

TEST(WebSearchJson, WritesAllSixKeys) {
  const WebSearch& google = builtIn("google");
  json written = google;
  // Six is also the number of required keys tested above, so a search that is written can be read
  // again.
  EXPECT_EQ(written.size(), 6u);
  EXPECT_EQ(written.get<WebSearch>(), google);
}

}  // namespace
}  // namespace vesk
