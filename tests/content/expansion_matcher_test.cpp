/*
 * Builds matchers from in-memory snippet collections, types text at them and checks which trigger,
 * if any, the last character completes. ExpansionMatcher::triggers first flattens the collections
 * into one ordered list, leaving out snippets that must not expand; the matcher then compares the
 * end of its buffer of recent characters with those triggers. The buffer lives on from one feed to
 * the next, so a case that needs a clean start builds a new matcher or calls reset.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "content/expansion_matcher.hpp"
#include "foundation/text.hpp"

using namespace vesk;
using ::testing::ElementsAre;

namespace {

Snippet snippet(std::string id, std::string keyword) {
  Snippet s;
  s.id = std::move(id);
  s.keyword = std::move(keyword);
  return s;
}

SnippetCollection collection(std::string id, std::string prefix, std::vector<Snippet> snippets,
                             std::vector<std::string> excluded = {}) {
  SnippetCollection c;
  c.id = std::move(id);
  c.prefix = std::move(prefix);
  c.snippets = std::move(snippets);
  c.excludedBundleIDs = std::move(excluded);
  return c;
}

ExpansionMatcher matcherFor(const std::vector<SnippetCollection>& collections, bool wordBoundary) {
  return ExpansionMatcher(ExpansionMatcher::triggers(collections), wordBoundary);
}

// Types `typed` one character at a time, as the keyboard does; the text of the trigger
// matched after the last character, or "" for none.
std::string type(ExpansionMatcher& matcher, std::string_view typed,
                 const std::optional<std::string>& bundleID = std::nullopt) {
  // Overwritten at each character, so a match part-way through is lost: with the trigger "sig",
  // typing "sigx" gives "".
  std::optional<ExpansionTrigger> outcome;
  for (const auto& character : text::characterTexts(typed)) outcome = matcher.feed(character, bundleID);
  return outcome ? outcome->text : "";
}

// Labels each trigger as text@collection/snippet, so an expectation shows which of two snippets
// claiming the same text was kept.
std::vector<std::string> triggerTexts(const std::vector<ExpansionTrigger>& triggers) {
  std::vector<std::string> texts;
  for (const auto& trigger : triggers)
    texts.push_back(trigger.text + "@" + trigger.collectionID + "/" + trigger.snippet.id);
  return texts;
}

}  // namespace

TEST(ExpansionTriggers, OnlyExpandingSnippetsOfEnabledCollectionsAndTheFirstClaimWins) {
  // This snippet and the next each fail one condition, the enabled flag or the automatic expansion
  // flag, and so give no trigger.
  Snippet disabled = snippet("disabled", "off");
  disabled.isEnabled = false;
  Snippet onRequest = snippet("on-request", "req");
  onRequest.autoExpands = false;
  Snippet byAgent = snippet("agent", "bot");
  // Neither flag keeps a snippet out: ;bot is in the expected list.
  byAgent.createdByAgent = byAgent.pendingReview = true;
  auto hidden = collection("hidden", ";", {snippet("hidden-sig", "hid")});
  hidden.isEnabled = false;
  auto suffixed = collection("suffixed", "", {snippet("sfx", "sig")});
  suffixed.suffix = "!";

  // The order of the collections decides who owns a text. "first" claims ;sig, so sig-2 and plain
  // are dropped, and "second" claims the precomposed ;café, so the decomposed one in "third" is
  // dropped too. The empty keyword gives no trigger at all, not a bare ";".
  auto triggers = ExpansionMatcher::triggers({
      collection("first", ";", {snippet("sig-1", "sig"), snippet("empty", ""), disabled, onRequest, byAgent}),
      hidden,
      collection("second", ";", {snippet("sig-2", "sig"), snippet("caf", "caf\u00E9")}, {"app.excluded"}),
      collection("third", ";", {snippet("caf-nfd", "cafe\u0301"), snippet("plain", "sig")}),
      suffixed,
  });
  EXPECT_THAT(triggerTexts(triggers),
              ElementsAre(";sig@first/sig-1", ";bot@first/agent", ";caf\u00E9@second/caf", "sig!@suffixed/sfx"))
      << "the decomposed ;cafe\u0301 and the second ;sig were taken already";
  // The matcher is built from the triggers alone, so each must bring its collection's exclusions
  // with it.
  EXPECT_THAT(triggers[2].excludedBundleIDs, ElementsAre("app.excluded")) << "carries its collection's exclusions";
  EXPECT_EQ(triggers[2].snippet.keyword, "caf\u00E9") << "carries a copy of the snippet";
}

TEST(ExpansionMatcher, TriesLongerTriggersFirstAndHonoursTheWordBoundary) {
  // "sig" comes from a collection without a prefix, ";sig" from one with ";".
  auto collections =
      std::vector{collection("bare", "", {snippet("short", "sig")}), collection("semi", ";", {snippet("long", "sig")})};
  struct Case {
    bool wordBoundary;
    std::string typed;
    std::string expected;
  };
  // With the boundary rule on, "x;sig" refuses the longer ;sig because x stands before it, then
  // falls back to sig, whose preceding character is ";". "xsig" has only sig to try, and x rules
  // that out. With the rule off, the longer trigger wins in "x;sig".
  const Case cases[] = {
      {false, ";sig", ";sig"}, {false, "xsig", "sig"},   {false, "x;sig", ";sig"}, {false, "si", ""},
      {true, "x;sig", "sig"},  {true, "7;sig", "sig"},   {true, ";sig", ";sig"},   {true, " ;sig", ";sig"},
      {true, "xsig", ""},      {true, "a b sig", "sig"}, {true, "2sig", ""},
  };
  for (const auto& c : cases) {
    auto matcher = matcherFor(collections, c.wordBoundary);
    EXPECT_EQ(type(matcher, c.typed), c.expected) << "typed " << c.typed << ", word boundary " << c.wordBoundary;
  }
}

TEST(ExpansionMatcher, WordBoundaryRejectsLettersAndNumbersOfAnyKind) {
  auto collections = std::vector{collection("semi", ";", {snippet("s", "sig")})};
  struct Case {
    std::string before;
    bool expands;
  };
  // Numbers are more than decimal digits here: ½ and Ⅻ block expansion as well. "e" + U+0301 and
  // U+0915 + U+093E end in a combining mark but still count as letters, so looking at the last
  // code point's category alone would not be enough.
  const Case cases[] = {
      {"x", false},
      {"7", false},
      {"\u00BD", false} /* ½ */,
      {"\u216B", false} /* Ⅻ */,
      {"\u0663", false} /* Arabic-Indic 3 */,
      {"e\u0301", false},
      {"\u6F22", false} /* 漢 */,
      {"\u24B6", false} /* Ⓐ */,
      {"\u0915\u093E", false} /* का */,
      {" ", true},
      {".", true},
      {"-", true},
      {"\n", true},
      {"\u00A0", true},
      {"\U0001F600", true} /* emoji */,
  };
  for (const auto& c : cases) {
    auto matcher = matcherFor(collections, true);
    EXPECT_EQ(type(matcher, c.before + ";sig"), c.expands ? ";sig" : "") << "after " << c.before;
    // The same text expands with the rule off, which shows that the boundary alone caused the
    // refusals above.
    auto lenient = matcherFor(collections, false);
    EXPECT_EQ(type(lenient, c.before + ";sig"), ";sig") << "without the rule, after " << c.before;
  }
  auto matcher = matcherFor(collections, true);
  // Leaves the letter d at the end of the buffer; without the reset it would block ;sig.
  type(matcher, "word");
  matcher.reset();
  EXPECT_EQ(type(matcher, ";sig"), ";sig") << "nothing typed before it since the reset";
}

TEST(ExpansionMatcher, CollectionExclusionsLetOtherTriggersThrough) {
  auto collections = std::vector{collection("private", ";", {snippet("long", "sig")}, {"org.keepassxc.desktop"}),
                                 collection("open", "", {snippet("short", "sig")})};
  struct Case {
    std::optional<std::string> bundleID;
    std::string expected;
  };
  // In the excluded application the longer ;sig is skipped and the search goes on to sig. An
  // absent bundle ID matches no exclusion, and the comparison is case-sensitive, so the upper-case
  // form is not excluded.
  const Case cases[] = {
      {"org.keepassxc.desktop", "sig"},
      {"org.gnome.gedit.desktop", ";sig"},
      {std::nullopt, ";sig"},
      {"ORG.KEEPASSXC.DESKTOP", ";sig"},
  };
  for (const auto& c : cases) {
    auto matcher = matcherFor(collections, false);
    EXPECT_EQ(type(matcher, ";sig", c.bundleID), c.expected) << c.bundleID.value_or("(none)");
  }

  auto onlyPrivate = matcherFor({collections[0]}, false);
  EXPECT_EQ(type(onlyPrivate, ";sig", "org.keepassxc.desktop"), "");
}

TEST(ExpansionMatcher, TriggersOfEqualLengthKeepTheirGivenOrder) {
  // Built by hand, because ExpansionMatcher::triggers keeps only the first claim to a text and
  // could not give two equal ones.
  ExpansionTrigger first{"x!", snippet("one", "x"), "a", {"app.one"}};
  ExpansionTrigger second{"x!", snippet("two", "x"), "b", {}};
  ExpansionTrigger longer{"ax!", snippet("three", "ax"), "c", {}};
  ExpansionMatcher matcher({first, second, longer}, false);
  EXPECT_EQ(matcher.feed("x!", std::nullopt), first);
  EXPECT_EQ(matcher.feed("x!", "app.one"), second);
  // The buffer now ends in both "x!" and "ax!"; the longer one wins although it was given last.
  EXPECT_EQ(matcher.feed("ax!", std::nullopt), longer);
  ExpansionMatcher reversed({second, first}, false);
  EXPECT_EQ(reversed.feed("x!", std::nullopt), second);
}

TEST(ExpansionMatcher, ComparesCharactersByCanonicalEquivalence) {
  auto precomposed = matcherFor({collection("c", ";", {snippet("s", "caf\u00E9")})}, false);
  // The result carries the trigger's own spelling, not the typed one.
  EXPECT_EQ(type(precomposed, ";cafe\u0301"), ";caf\u00E9") << "typed decomposed";
  auto decomposed = matcherFor({collection("c", ";", {snippet("s", "cafe\u0301")})}, false);
  EXPECT_EQ(type(decomposed, ";caf\u00E9"), ";cafe\u0301") << "typed precomposed";
  EXPECT_EQ(type(decomposed, ";cafe"), "") << "a bare e is another character";
}

TEST(ExpansionMatcher, BufferFollowsTypingBackspaceAndReset) {
  auto matcher = matcherFor({collection("c", ";", {snippet("s", "sig")})}, false);
  EXPECT_EQ(type(matcher, ";si"), "");
  // Takes the buffer from ;si back to ;s, so "ig" completes ;sig.
  matcher.deleteBackward();
  EXPECT_EQ(type(matcher, "ig"), ";sig");
  EXPECT_EQ(type(matcher, "x"), "") << "a match does not clear the buffer";
  EXPECT_EQ(matcher.buffer(), text::chars(";sigx"));

  matcher.reset();
  EXPECT_TRUE(matcher.buffer().empty());
  matcher.deleteBackward();
  EXPECT_TRUE(matcher.buffer().empty()) << "Backspace on an empty buffer";

  std::string seventy;
  for (int i = 0; i < 70; ++i) seventy += static_cast<char>('a' + i % 26);
  type(matcher, seventy);
  // The buffer holds 64 characters, so of the 70 typed the first 6 have dropped out.
  EXPECT_EQ(matcher.buffer(), text::chars(seventy.substr(6)));
}

TEST(ExpansionMatcher, AnswersForTheLastCharacterFedOnly) {
  auto matcher = matcherFor({collection("c", ";", {snippet("s", "sig")})}, false);
  // The text contains ;sig but ends in a space, and only a trigger ending at the last character
  // counts.
  EXPECT_EQ(matcher.feed(";sig ", std::nullopt), std::nullopt);
  matcher.reset();
  auto matched = matcher.feed(";sig", std::nullopt);
  ASSERT_TRUE(matched);
  EXPECT_EQ(matched->snippet.id, "s");
  EXPECT_EQ(matched->collectionID, "c");
  // The buffer still ends in ;sig here, yet empty input does not report the match again.
  EXPECT_EQ(matcher.feed("", std::nullopt), std::nullopt);
  EXPECT_EQ(matcher.buffer().size(), 4u) << "an empty text changes nothing";
}

TEST(ExpansionMatcher, TriggersLongerThanTheBufferNeverMatch) {
  std::string keyword(64, 'k');
  auto matcher = matcherFor(
      {collection("c", ";", {snippet("long", keyword)}), collection("d", "", {snippet("fits", keyword)})}, false);
  // The last k pushes ";" out of the buffer, leaving 64 k's, which is exactly the trigger without
  // a prefix.
  EXPECT_EQ(type(matcher, ";" + keyword), keyword) << "the 65-character trigger cannot be held, the 64 can";
}

TEST(ExpansionMatcher, IsEmptyWithoutTriggers) {
  EXPECT_TRUE(ExpansionMatcher().isEmpty());
  EXPECT_TRUE(matcherFor({collection("c", ";", {snippet("s", "")})}, true).isEmpty());
  // Goes round the filtering in ExpansionMatcher::triggers: the matcher itself must ignore an
  // empty text, which would otherwise be a suffix of anything typed.
  ExpansionMatcher emptyText({ExpansionTrigger{"", snippet("s", ""), "c", {}}}, false);
  EXPECT_TRUE(emptyText.isEmpty());
  EXPECT_EQ(emptyText.feed("abc", std::nullopt), std::nullopt);
  EXPECT_FALSE(matcherFor({SnippetCollection::starter()}, false).isEmpty());
}
