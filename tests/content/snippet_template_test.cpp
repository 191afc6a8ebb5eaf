/*
 * Checks the snippet template language in three stages: cutting text into tokens, rendering a
 * template against a context, and listing the fill fields it asks for. Tokenizer tests compare
 * whole token vectors, so they also pin how neighbouring literal text merges into one token.
 * Rendering tests use one fixed moment with a stated locale and time zone, so their results don't
 * depend on the machine's own settings. Text and cursor offset come back together from a render,
 * and most rendering tests look at the text alone.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "support/uuid_form.hpp"

#include <regex>

#include "content/snippet.hpp"
#include "content/snippet_template.hpp"
#include "foundation/text.hpp"

using vesk::testing::isUpperCaseUUID;

using namespace vesk;
using namespace vesk::SnippetTemplate;
using ::testing::AnyOf;
using ::testing::ElementsAre;
using Kind = Token::Kind;

namespace {

// Tuesday 5 March 2024, 14:07:09 UTC (15:07 in Berlin, 23:07 in Tokyo).
const Date kMoment = *parseISO8601("2024-03-05T14:07:09Z");

// The defaults give US English and Berlin time, so the fixed moment reads as 15:07. A test that
// needs fills must spell out the locale and time zone before them.
Context context(std::string locale = "en_US", std::string timeZone = "Europe/Berlin",
                std::map<std::string, std::string> fills = {}, std::string clipboard = "copied") {
  return Context{kMoment, std::move(clipboard), std::move(fills), std::move(locale), std::move(timeZone)};
}

// Drops the cursor offset. Tests that care about the offset call render directly and compare the
// whole Rendered value.
std::string rendered(std::string_view templateText, const Context& with = context()) {
  return render(templateText, with).text;
}

// ICU puts a narrow no-break space before AM/PM in some versions and a plain space in others.
auto withMeridiemSpace(const std::string& before, const std::string& after) {
  return AnyOf(before + " " + after, before + "\u202F" + after);
}

}  // namespace

TEST(SnippetTemplateTokens, SplitsLiteralsAndPlaceholders) {
  struct Case {
    std::string templateText;
    std::vector<Token> expected;
  };
  // A doubled brace stands for one literal brace, so "{{date}}" gives the text "{date}" and no
  // placeholder. A body that isn't recognised stays in the text with its braces and joins the
  // literal around it. When a second brace opens before the first has closed, the first turns
  // literal, as in "{a{date}". No argument and an empty argument are different tokens: "{date}"
  // carries nullopt, "{date:}" carries "".
  const Case cases[] = {
      {"", {}},
      {"plain text", {Token::literal("plain text")}},
      {"{{date}}", {Token::literal("{date}")}},
      {"{{", {Token::literal("{")}},
      {"}}", {Token::literal("}")}},
      {"a{", {Token::literal("a{")}},
      {"}", {Token::literal("}")}},
      {"{}", {Token::literal("{}")}},
      {"{nothing}", {Token::literal("{nothing}")}},
      {"{ date}", {Token::literal("{ date}")}},
      {"{a{date}", {Token::literal("{a"), Token::withArgument(Kind::date, std::nullopt)}},
      {"{date}}", {Token::withArgument(Kind::date, std::nullopt), Token::literal("}")}},
      {"{date:}", {Token::withArgument(Kind::date, "")}},
      {"{DATE:SHORT}", {Token::withArgument(Kind::date, "SHORT")}},
      {"{time:HH:mm}", {Token::withArgument(Kind::time, "HH:mm")}},
      {"{IsoDate:yyyy}", {Token::withArgument(Kind::isoDate, "yyyy")}},
      {"x{datetime:ignored}y", {Token::literal("x"), Token::plain(Kind::dateTime), Token::literal("y")}},
      {"{weekday}{Month}{YEAR}{clipboard}{cursor}{uuid}",
       {Token::plain(Kind::weekday), Token::plain(Kind::month), Token::plain(Kind::year), Token::plain(Kind::clipboard),
        Token::plain(Kind::cursor), Token::plain(Kind::uuid)}},
      {"{WEE\u212ADAY}", {Token::plain(Kind::weekday)}},  // Kelvin sign lower-cases to k
      {"{random:UUID}", {Token::plain(Kind::uuid)}},
      {"{random}{random:number}{random:uuids}", {Token::literal("{random}{random:number}{random:uuids}")}},
      {"{fill}{fill:}", {Token::literal("{fill}{fill:}")}},
      {"{fill:Name}", {Token::fill("Name", "")}},
      {"{fill:Greeting=Hi=there}", {Token::fill("Greeting", "Hi=there")}},
      {"{fill:=x}", {Token::fill("", "x")}},
      {"{FILL: Full Name = a:b }", {Token::fill(" Full Name ", " a:b ")}},
      {"{{fill:X}}", {Token::literal("{fill:X}")}},
      {"{clipboard{cursor}}", {Token::literal("{clipboard"), Token::plain(Kind::cursor), Token::literal("}")}},
      // Text beyond ASCII, or with CR LF, is read by user-perceived characters.
      {"\u00E9{a{date}\r\n{{",
       {Token::literal("\u00E9{a"), Token::withArgument(Kind::date, std::nullopt), Token::literal("\r\n{")}},
      {"{\u0301date}", {Token::literal("{\u0301date}")}},    // a brace with a mark on it opens nothing
      {"{date}\u0301}", {Token::literal("{date}\u0301}")}},  // nor does one close anything
      {"{fill:Caf\u00E9=\r\n}x", {Token::fill("Caf\u00E9", "\r\n"), Token::literal("x")}},
  };
  for (const auto& c : cases) EXPECT_EQ(tokenize(c.templateText), c.expected) << c.templateText;

  // parsePlaceholder takes the body without its braces. It must match a whole name, so
  // "clipboardx" gives nothing although it begins with a known one.
  EXPECT_EQ(parsePlaceholder("date:d MMMM"), Token::withArgument(Kind::date, "d MMMM"));
  EXPECT_EQ(parsePlaceholder("clipboardx"), std::nullopt);
  EXPECT_EQ(parsePlaceholder(""), std::nullopt);
}

TEST(SnippetTemplateTokens, UnclosedAndNestedBracesStayLiteralWhateverTheirNumber) {
  // Text such as this, coming from an import or an agent, must not slow the tokenizer down;
  // here it must also come out unchanged around the one real placeholder.
  std::string opens;
  // This makes 20000 openings that never close. A tokenizer that searched to the end of the text
  // from each of them would do quadratic work, which would show here as a very long run, since the
  // test itself sets no time limit.
  for (int i = 0; i < 20000; ++i) opens += "{a";
  EXPECT_EQ(tokenize(opens), std::vector{Token::literal(opens)});
  // The extra parentheses keep the macro from splitting its arguments at the comma inside the
  // braces, which braces alone don't prevent.
  EXPECT_EQ(tokenize(opens + "{year}"), (std::vector{Token::literal(opens), Token::plain(Kind::year)}));
  // The last brace closes only the final "{a", and "a" is no placeholder name, so the whole text
  // is still a single literal.
  EXPECT_EQ(tokenize(opens + "}"), std::vector{Token::literal(opens + "}")});
  // The tokenizer passes a 50000-character argument through unchanged; it doesn't judge whether
  // the text makes sense as a date pattern.
  std::string longBody = "{date:" + std::string(50000, 'y') + "}";
  EXPECT_EQ(tokenize(opens + longBody),
            (std::vector{Token::literal(opens), Token::withArgument(Kind::date, std::string(50000, 'y'))}));
}

TEST(SnippetTemplateDateStyles, AreCaseInsensitiveStyleWords) {
  // A missing argument, an empty one and an unknown word all give nullopt, so the caller has to
  // tell a default from a custom pattern itself. The word isn't trimmed: " short" is no style.
  EXPECT_EQ(dateStyle(std::nullopt), std::nullopt);
  EXPECT_EQ(dateStyle("short"), DateStyle::shortStyle);
  EXPECT_EQ(dateStyle("Medium"), DateStyle::mediumStyle);
  EXPECT_EQ(dateStyle("LONG"), DateStyle::longStyle);
  EXPECT_EQ(dateStyle("full"), DateStyle::fullStyle);
  EXPECT_EQ(dateStyle(""), std::nullopt);
  EXPECT_EQ(dateStyle(" short"), std::nullopt);
}

TEST(SnippetTemplateRendering, FormatsDatesInTheContextsLocaleAndTimeZone) {
  struct Case {
    std::string templateText;
    std::string expected;
  };
  // An argument that is a style word picks that style, and other text is used as a date pattern.
  // An empty argument means the medium style for {date:}, but {isodate:} renders as nothing. In
  // patterns HH runs to 23 and hh to 12, so 15:07 appears as 03:07, and quoted text such as ' is '
  // is copied as it stands.
  const Case cases[] = {
      {"{date:d MMMM yyyy}", "5 March 2024"},
      {"{date}", "Mar 5, 2024"},
      {"{date:}", "Mar 5, 2024"},
      {"{DATE:MEDIUM}", "Mar 5, 2024"},
      {"{date:short}", "3/5/24"},
      {"{DATE:SHORT}", "3/5/24"},
      {"{date:long}", "March 5, 2024"},
      {"{date:full}", "Tuesday, March 5, 2024"},
      {"{time:HH:mm}", "15:07"},
      {"{time:hh:mm:ss}", "03:07:09"},
      {"{date:MMMM' is 'MM}", "March is 03"},
      {"{isodate}", "2024-03-05"},
      {"{isodate:}", ""},
      {"{isodate:yyyy/MM}", "2024/03"},
      {"{weekday}, {month} {year}", "Tuesday, March 2024"},
  };
  for (const auto& c : cases) EXPECT_EQ(rendered(c.templateText), c.expected) << c.templateText;

  EXPECT_THAT(rendered("{time}"), withMeridiemSpace("3:07", "PM"));
  EXPECT_THAT(rendered("{time:SHORT}"), withMeridiemSpace("3:07", "PM"));
  EXPECT_THAT(rendered("{datetime}"), withMeridiemSpace("Mar 5, 2024, 3:07", "PM"));

  auto german = context("de_DE");
  // A custom pattern fixes the order and punctuation, and the locale supplies only the names. With
  // a style the locale decides the layout too, hence 05.03.24 below.
  EXPECT_EQ(rendered("{date:d MMMM yyyy} {weekday}", german), "5 M\u00E4rz 2024 Dienstag");
  EXPECT_EQ(rendered("{date:short}|{time}", german), "05.03.24|15:07");

  auto tokyo = context("en_US", "Asia/Tokyo");
  EXPECT_EQ(rendered("{time:HH:mm}", tokyo), "23:07");
  auto lateInTokyo = tokyo;
  // The offset is in seconds. Ten hours after 14:07:09 UTC is 00:07:09 UTC on 6 March, or 09:07:09
  // in Tokyo, so both date and weekday move on by one.
  lateInTokyo.date = kMoment.adding(10 * 3600);
  EXPECT_EQ(rendered("{isodate} {weekday}", lateInTokyo), "2024-03-06 Wednesday");

  auto egyptian = context("ar_EG");
  EXPECT_EQ(rendered("{isodate}", egyptian), "2024-03-05") << "plain {isodate} ignores the locale";
  // The escapes are the Arabic-Indic digits for 2024. Once a pattern is given, {isodate} follows
  // the locale's digits.
  EXPECT_EQ(rendered("{isodate:yyyy}", egyptian), "\u0662\u0660\u0662\u0664");
}

TEST(SnippetTemplateRendering, FillsClipboardAndLiteralText) {
  struct Case {
    std::string templateText;
    std::map<std::string, std::string> fills;
    std::string expected;
  };
  // A supplied fill replaces the default everywhere its name occurs, even when the supplied value
  // is empty. Names are case-sensitive, yet an accented letter matches whether it is one code
  // point or a letter plus a combining mark.
  const Case cases[] = {
      {"{fill:Name=x} and {fill:Name=y}", {}, "x and y"},
      {"{fill:Name=x} and {fill:Name=y}", {{"Name", "Ann"}}, "Ann and Ann"},
      {"{fill:Name=x}", {{"name", "lower"}}, "x"},
      {"{fill:Name=x}", {{"Name", ""}}, ""},
      {"{fill:Cafe\u0301}", {{"Caf\u00E9", "v"}}, "v"},
      {"[{clipboard}]", {}, "[{date} copied]"},
      {"{{date}} {} {nothing} { date} {random} {fill:} a{", {}, "{date} {} {nothing} { date} {random} {fill:} a{"},
      {"", {}, ""},
  };
  for (const auto& c : cases) {
    // The clipboard holds "{date}" on purpose: inserted text must come out as it is and not be
    // rendered a second time.
    EXPECT_EQ(rendered(c.templateText, context("en_US", "UTC", c.fills, "{date} copied")), c.expected)
        << c.templateText;
  }
}

TEST(SnippetTemplateRendering, CursorOffsetCountsUserPerceivedCharactersFromTheEnd) {
  struct Case {
    std::string templateText;
    std::string text;
    std::optional<std::size_t> offset;
  };
  // The first {cursor} sets the offset and later ones simply vanish. Zero means the cursor stands
  // at the very end, while nullopt means the template had none. In the emoji case the accented e,
  // the flag and the joined family count as one each, giving 3; CR LF also counts as one. Fills
  // count by their rendered length: two characters for N plus "!" make 3.
  const Case cases[] = {
      {"A{cursor}BC", "ABC", 2},
      {"ABC", "ABC", std::nullopt},
      {"", "", std::nullopt},
      {"A{cursor}B{cursor}C", "ABC", 2},
      {"ABC{cursor}", "ABC", 0},
      {"{CURSOR}", "", 0},
      {"{cursor}e\u0301\U0001F1E9\U0001F1EA\U0001F468\u200D\U0001F469\u200D\U0001F467",
       "e\u0301\U0001F1E9\U0001F1EA\U0001F468\u200D\U0001F469\u200D\U0001F467", 3},
      {"{cursor}\r\nA", "\r\nA", 2},
      {"x{cursor}{fill:N}!", "x\u65E5\u672C!", 3},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(render(c.templateText, context("en_US", "UTC", {{"N", "\u65E5\u672C"}})), (Rendered{c.text, c.offset}))
        << c.templateText;
  }
}

TEST(SnippetTemplateRendering, EveryUuidPlaceholderGetsAFreshValue) {
  auto text = rendered("{uuid}{random:UUID}{uuid}");
  // A UUID in text form has 36 characters. Stopping here on a wrong length matters because substr
  // throws when its start lies beyond the end.
  ASSERT_EQ(text.size(), 3 * 36u);
  std::string a = text.substr(0, 36), b = text.substr(36, 36), c = text.substr(72);
  EXPECT_TRUE(isUpperCaseUUID(a) && isUpperCaseUUID(b) && isUpperCaseUUID(c)) << text;
  EXPECT_NE(a, b);
  EXPECT_NE(b, c);
  EXPECT_NE(a, c);
}

TEST(SnippetTemplateRendering, StarterSnippetsRender) {
  // The indexes below are positions in the starter collection, so reordering or inserting starter
  // snippets means updating this test.
  const auto& snippets = SnippetCollection::starter().snippets;
  EXPECT_EQ(rendered(snippets[0].content), "5 March 2024");
  EXPECT_EQ(rendered(snippets[1].content), "2024-03-05");
  EXPECT_EQ(rendered(snippets[3].content), snippets[3].content);
  EXPECT_TRUE(isUpperCaseUUID(rendered(snippets[4].content)));
  EXPECT_EQ(fillFields(snippets[5].content), std::vector{(FillField{"Name", ""})});
  // The cursor follows the sentence and its space; after it come two line breaks and the six
  // letters of "Cheers", which makes 8.
  EXPECT_EQ(render(snippets[5].content, context("en_US", "UTC", {{"Name", "Ann"}})),
            (Rendered{"Hi Ann,\n\nThanks for getting in touch. \n\nCheers", 8}));
}

TEST(SnippetTemplateFillFields, EachNameOnceWithItsFirstDefault) {
  // The first occurrence fixes both the spelling and the default, even if that default is empty:
  // the later "=z" doesn't fill in the default of the accented name. The result keeps template
  // order, and an empty name is allowed as long as "=" is there.
  EXPECT_THAT(fillFields("{fill:Name=x} {fill:Name=y} {fill:name} {fill:Greeting=Hi=there} {fill:Caf\u00E9} "
                         "{fill:Cafe\u0301=z} {fill:=e}"),
              ElementsAre(FillField{"Name", "x"}, FillField{"name", ""}, FillField{"Greeting", "Hi=there"},
                          FillField{"Caf\u00E9", ""}, FillField{"", "e"}));
  EXPECT_TRUE(fillFields("{fill} {fill:} {{fill:X}} {date}").empty());
  EXPECT_TRUE(fillFields("").empty());
}
