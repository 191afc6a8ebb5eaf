/*
 * Feeds literal script outputs to ScriptFilterOutput::parse and compares the results by value with
 * ones built by hand. Unreadable text comes back as data, a single row that explains the failure,
 * so the tests expect no exception on that path. Readable text is checked for the fallback of its
 * fields, for the limits on what is shown and for the modifier lookup. The last two tests go
 * further: one runs the default filter script in a real shell and parses what it prints, the other
 * pushes damaged text through the parser.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <unordered_set>

#include "mutated_texts.hpp"
#include "workflows/child_process.hpp"
#include "workflows/node_kind.hpp"
#include "workflows/script_filter_output.hpp"

using namespace vesk;

namespace {

using TextMap = std::map<std::string, std::string>;

// A count other than one is recorded as a failure but does not end the test. The empty item
// returned for no rows keeps items[0] from reading past the end of an empty vector.
ScriptFilterItem onlyItem(std::string_view output) {
  auto parsed = ScriptFilterOutput::parse(output);
  EXPECT_EQ(parsed.items.size(), 1u) << output;
  return parsed.items.empty() ? ScriptFilterItem{} : parsed.items[0];
}

// The title is the same for every failure and only the subtitle varies. The argument is absent and
// valid is false, so the expected row has nothing to pass on.
ScriptFilterItem invalidRow(std::string subtitle) {
  return ScriptFilterItem("Script filter returned invalid JSON", std::move(subtitle), std::nullopt, false);
}

}  // namespace

TEST(ScriptFilterOutput, InvalidOutputBecomesOneExplanatoryRow) {
  struct Case {
    const char* what;
    std::string output;
    std::string subtitle;
  };
  // Leading blank lines and spaces are skipped, then the text up to the next lone \n is taken. In
  // "first\r\nsecond\nthird" the \r\n pair does not end the line, which gives "first\r\nsecond".
  // The byte \xff is replaced by the three bytes EF BF BD, so the subtitle is well-formed UTF-8.
  // Valid JSON is refused as well when its top level is no object: 42 gives a row with the
  // subtitle "42".
  const std::vector<Case> table = {
      {"empty", "", "No output"},
      {"only white space", " \n\t\r\n ", "No output"},
      {"error trace", "\n\n  Traceback (most recent call last):\n  File \"x\", line 1\nNameError\n",
       "Traceback (most recent call last):"},
      {"top-level array", "[\n  {\"title\": \"a\"}\n]", "["},
      {"top-level string", "\"text\"", "\"text\""},
      {"top-level number", "42", "42"},
      {"truncated object", "{\"items\": [", "{\"items\": ["},
      {"carriage return and line feed stay together", "first\r\nsecond\nthird", "first\r\nsecond"},
      {"ill-formed UTF-8", "bad \xff byte\nmore", "bad \xEF\xBF\xBD byte"},
      {"trailing garbage", "{} x", "{} x"},
  };
  for (const auto& row : table) {
    auto parsed = ScriptFilterOutput::parse(row.output);
    // Everything but items keeps its default, so the comparison also covers what else a failed
    // parse might have set, as far as operator== looks at it.
    ScriptFilterOutput expected;
    expected.items = {invalidRow(row.subtitle)};
    EXPECT_EQ(parsed, expected) << row.what;
  }
  auto row = ScriptFilterOutput::parse("").items.at(0);
  EXPECT_FALSE(row.valid);
  // An optional counts as true once it holds a value, even an empty string, so each of these must
  // be truly absent.
  EXPECT_FALSE(row.uid || row.arg || row.autocomplete || row.iconPath || row.quicklookURL);
}

TEST(ScriptFilterOutput, WhatReachesARowIsCutToAFewHundredBytes) {
  // The ellipsis takes three bytes in UTF-8, which is why the cut texts below keep 397 bytes: 397
  // + 3 = 400.
  const std::string ellipsis = "\u2026";
  const std::string euros(300, 'e');  // then a three-byte euro sign across the 400th byte
  struct Case {
    const char* what;
    std::string output;
    std::string subtitle;
  };
  // A line of exactly 400 bytes passes unchanged; a longer one is cut to at most 400, ellipsis
  // included. In the third row 300 + 96 = 396 bytes precede the euro sign, which fills bytes 397
  // to 399. A cut after byte 397 would split it, so it goes as a whole and 396 + 3 = 399 bytes
  // remain. White space that is skipped does not count towards the limit.
  const std::vector<Case> table = {
      {"a long first line", std::string(16 * 1024 * 1024, '['), std::string(397, '[') + ellipsis},
      {"a line that just fits", std::string(400, 'a') + "\nmore", std::string(400, 'a')},
      {"a cut inside a character", euros + std::string(96, 'x') + "\xE2\x82\xAC" + std::string(500, 'y'),
       euros + std::string(96, 'x') + ellipsis},
      {"white space before a long line", std::string(1000000, ' ') + "\n" + std::string(5000, 'z'),
       std::string(397, 'z') + ellipsis},
  };
  for (const auto& row : table) {
    ScriptFilterOutput expected;
    expected.items = {invalidRow(row.subtitle)};
    EXPECT_EQ(ScriptFilterOutput::parse(row.output), expected) << row.what;
  }

  const std::string huge(100'000, 'h');
  // The same 100,000 bytes stand in four places of a readable document, so one parse shows which
  // fields are shortened and which is not.
  auto item = onlyItem(R"({"items": [{"title": ")" + huge + R"(", "subtitle": ")" + huge + R"(", "arg": ")" + huge +
                       R"(", "mods": {"cmd": {"subtitle": ")" + huge + R"("}}}]})");
  EXPECT_EQ(item.title, std::string(397, 'h') + ellipsis);
  EXPECT_EQ(item.subtitle, item.title);
  EXPECT_EQ(item.mods.at("cmd").subtitle, item.title);
  EXPECT_EQ(item.arg, huge) << "the argument is data, not shown: it stays whole";
}

TEST(ScriptFilterOutput, DocumentLevel) {
  EXPECT_EQ(ScriptFilterOutput::parse(R"({"items": []})"), ScriptFilterOutput{});
  EXPECT_EQ(ScriptFilterOutput::parse("{}"), ScriptFilterOutput{});
  // A readable object with unusable items gives no rows at all, not the explanatory row. One
  // element that is no object costs the whole list: the next line expects 0 rows, not the two good
  // ones.
  EXPECT_EQ(ScriptFilterOutput::parse(R"({"items": {"title": "x"}})").items.size(), 0u);
  EXPECT_EQ(ScriptFilterOutput::parse(R"({"items": [{"title": "a"}, 3, {"title": "b"}]})").items.size(), 0u);
  EXPECT_EQ(ScriptFilterOutput::parse(R"({"items": [{"title": "a"}, {"title": "b"}], "more": 1})").items.size(), 2u);

  // Numbers are clamped to the range 0.1 to 5: -3 becomes 0.1 and 12 becomes 5. A value of another
  // type is treated as absent, even the text "1", which could be read as a number.
  struct Rerun {
    const char* value;
    std::optional<double> expected;
  };
  for (const auto& row : std::vector<Rerun>{{"0", 0.1},
                                            {"-3", 0.1},
                                            {"0.1", 0.1},
                                            {"0.5", 0.5},
                                            {"5", 5.0},
                                            {"12", 5.0},
                                            {"\"1\"", std::nullopt},
                                            {"null", std::nullopt},
                                            {"true", std::nullopt}})
    EXPECT_EQ(ScriptFilterOutput::parse(std::string(R"({"rerun": )") + row.value + "}").rerun, row.expected)
        << row.value;

  EXPECT_EQ(ScriptFilterOutput::parse(R"({"variables": {"a": "x", "b": "y"}})").variables,
            (TextMap{{"a", "x"}, {"b", "y"}}));
  // Strings and numbers in one map make it unusable, and "a" is lost together with "b".
  EXPECT_TRUE(ScriptFilterOutput::parse(R"({"variables": {"a": "x", "b": 1}})").variables.empty());
}

TEST(ScriptFilterOutput, ItemFieldsAndTheirFallbacks) {
  auto full = onlyItem(R"({"items": [{"uid": "u", "title": "T", "subtitle": "S", "arg": "A", "valid": false,
      "autocomplete": "ac", "icon": {"type": "fileicon", "path": "/p"}, "variables": {"v": "1"},
      "quicklookurl": "https://q", "mods": {"cmd": {"arg": "c", "subtitle": "cs", "valid": true, "variables": {"w": "2"}}}}]})");
  ScriptFilterItem expected("T", "S", "A", false);
  expected.uid = "u";
  expected.autocomplete = "ac";
  expected.iconPath = "/p";
  expected.variables = {{"v", "1"}};
  expected.quicklookURL = "https://q";
  // The values are, in order, argument, subtitle, validity and variables of the modifier entry.
  expected.mods["cmd"] = {"c", "cs", true, TextMap{{"w", "2"}}};
  EXPECT_EQ(full, expected);

  // Every field of the wrong type takes its fallback.
  auto wrong = onlyItem(R"({"items": [{"uid": 1, "title": 2, "subtitle": [], "arg": true, "valid": "false",
      "autocomplete": {}, "icon": "/p", "variables": [1], "quicklookurl": 3, "mods": []}]})");
  // A field of the wrong type and a missing one end up alike: empty title and subtitle, no
  // argument, valid true. The text "false" is no JSON boolean and therefore leaves the item valid.
  EXPECT_EQ(wrong, ScriptFilterItem("", "", std::nullopt, true));
  EXPECT_EQ(onlyItem(R"({"items": [{}]})"), ScriptFilterItem("", "", std::nullopt, true));
  EXPECT_FALSE(onlyItem(R"({"items": [{"valid": false}]})").valid);
  // 0 is a number, not a boolean, so the default of true stays in place.
  EXPECT_TRUE(onlyItem(R"({"items": [{"valid": 0}]})").valid);
  EXPECT_FALSE(onlyItem(R"({"items": [{"icon": {"path": 5}}]})").iconPath);
  EXPECT_FALSE(onlyItem(R"({"items": [{"icon": {"type": "filetype"}}]})").iconPath);
}

TEST(ScriptFilterOutput, LenientArgumentText) {
  struct Case {
    const char* json;
    std::optional<std::string> expected;
  };
  // Whole numbers lose their fraction, so 42.0 gives "42" and -0.0 gives "0". The value
  // 18446744073709551615 is 2^64 - 1, which a double would round up to 2^64, so it must be kept as
  // an integer. A list of strings is joined with line feeds; an empty list gives an empty text,
  // which differs from no argument, while a mixed list gives none.
  const std::vector<Case> table = {
      {R"("text")", "text"},
      {"42", "42"},
      {"42.0", "42"},
      {"-7", "-7"},
      {"2.5", "2.5"},
      {"0.1", "0.1"},
      {"-0.0", "0"},
      {"18446744073709551615", "18446744073709551615"},
      {R"(["a", "b"])", "a\nb"},
      {"[]", ""},
      {R"(["a", 1])", std::nullopt},
      {"true", std::nullopt},
      {"{}", std::nullopt},
      {"null", std::nullopt},
  };
  for (const auto& row : table)
    EXPECT_EQ(onlyItem(std::string(R"({"items": [{"arg": )") + row.json + "}]}").arg, row.expected) << row.json;
  // A whole number beyond 64 bits has no exact text; it must still give something sensible.
  auto huge = onlyItem(R"({"items": [{"arg": 1e19}]})").arg;
  ASSERT_TRUE(huge);
  // The digits are read back and compared as a number, because the exact spelling, with or without
  // exponent, is left open.
  EXPECT_EQ(std::stod(*huge), 1e19);
}

TEST(ScriptFilterOutput, LenientVariableMaps) {
  struct Case {
    const char* json;
    TextMap expected;
  };
  // Unlike an argument, a number here is always written as a double: 3 gives "3.0", where an
  // argument of 3 would give "3". The values must agree in type, so {"a": "x", "b": 3} yields an
  // empty map rather than one entry.
  const std::vector<Case> table = {
      {R"({"a": "x"})", {{"a", "x"}}},
      {R"({"a": 3})", {{"a", "3.0"}}},
      {R"({"a": 2.5, "b": -1})", {{"a", "2.5"}, {"b", "-1.0"}}},
      {R"({"a": true, "b": false})", {{"a", "true"}, {"b", "false"}}},
      {R"({"a": "x", "b": 3})", {}},
      {R"({"a": null})", {}},
      {R"({"a": {}})", {}},
      {R"(["a"])", {}},
      {R"({})", {}},
  };
  for (const auto& row : table) {
    // Each row is tried in an item and again at the top of the document, since both places must
    // follow the same rules.
    EXPECT_EQ(onlyItem(std::string(R"({"items": [{"variables": )") + row.json + "}]}").variables, row.expected)
        << row.json;
    EXPECT_EQ(ScriptFilterOutput::parse(std::string(R"({"variables": )") + row.json + "}").variables, row.expected)
        << row.json;
  }
  // In a modifier entry an unusable map is absent rather than empty.
  auto item =
      onlyItem(R"({"items": [{"mods": {"cmd": {"variables": {"a": "x", "b": 3}}, "alt": {"variables": {"n": 1}}}}]})");
  EXPECT_EQ(item.mods.at("cmd").variables, std::nullopt);
  EXPECT_EQ(item.mods.at("alt").variables, (TextMap{{"n", "1.0"}}));
}

TEST(ScriptFilterOutput, ModifierEntries) {
  // Both "alt" and "opt" stand for the option key. With both present "alt" wins, which the check
  // for the subtitle "alt" shows; "opt" is used when it is alone, as in optOnly below.
  auto item =
      onlyItem(R"({"items": [{"mods": {"cmd": {"arg": 1}, "alt": {"subtitle": "alt"}, "opt": {"subtitle": "opt"},
      "ctrl": {"valid": false}, "shift": {}, "fn": {"arg": "fn"}, "command": {"arg": "long name"}}}]})");
  ASSERT_NE(item.modifier(ConnectionModifier::command), nullptr);
  EXPECT_EQ(item.modifier(ConnectionModifier::command)->arg, "1");
  EXPECT_EQ(item.modifier(ConnectionModifier::option)->subtitle, "alt");
  EXPECT_EQ(item.modifier(ConnectionModifier::control)->valid, false);
  // An empty object still makes an entry, with nothing set in it. That differs from a modifier
  // without an entry, which gives a null pointer.
  EXPECT_EQ(*item.modifier(ConnectionModifier::shift), ScriptFilterItem::Modifier{});
  EXPECT_EQ(item.modifier(ConnectionModifier::none), nullptr);
  EXPECT_EQ(item.mods.size(), 7u);  // "fn" and "command" are kept but never consulted

  auto optOnly = onlyItem(R"({"items": [{"mods": {"opt": {"subtitle": "opt"}}}]})");
  EXPECT_EQ(optOnly.modifier(ConnectionModifier::option)->subtitle, "opt");
  EXPECT_EQ(optOnly.modifier(ConnectionModifier::command), nullptr);

  // One entry that is not an object costs the whole map, not the item.
  auto dropped = onlyItem(R"({"items": [{"title": "kept", "mods": {"cmd": {"arg": "c"}, "alt": "x"}}]})");
  EXPECT_EQ(dropped.title, "kept");
  EXPECT_TRUE(dropped.mods.empty());
}

TEST(ScriptFilterOutput, EqualItemsHashEqually) {
  auto a = onlyItem(R"({"items": [{"title": "t", "mods": {"cmd": {"arg": "x"}}, "variables": {"k": "v"}}]})");
  auto b = a;
  EXPECT_EQ(std::hash<ScriptFilterItem>{}(a), std::hash<ScriptFilterItem>{}(b));
  // The key is already there, so this changes the copied entry instead of adding one. The two
  // items then differ only deep inside a nested map.
  b.mods["cmd"].arg = "y";
  EXPECT_NE(a, b);
  // Three insertions leave two elements: the second a is recognised as a duplicate only if its
  // hash and its equality both match the first.
  std::unordered_set<ScriptFilterItem> set{a, b, a};
  EXPECT_EQ(set.size(), 2u);
}

// After bash -c and the script, the next argument becomes $0 and the one after it $1. "vesk"
// therefore only fills the place of the name, and "héllo" is the query. The accent also checks
// that UTF-8 passes through the script and the parser unharmed.
TEST(ScriptFilterOutput, TheDefaultFilterScriptEchoesTheQuery) {
  if (!std::filesystem::exists("/bin/bash")) GTEST_SKIP() << "no bash";
  // The default script is plain POSIX shell; bash runs it as zsh would.
  auto result = execute("/bin/bash", {"-c", std::string(kDefaultFilterScript), "vesk", "héllo"}, {}, std::nullopt, 10);
  ASSERT_EQ(result.exitCode, 0) << result.stderr;
  auto parsed = ScriptFilterOutput::parse(result.stdout);
  ScriptFilterOutput expected;
  expected.items = {ScriptFilterItem("You typed: héllo", "Enter to continue", "héllo", true)};
  EXPECT_EQ(parsed, expected);
}

TEST(ScriptFilterOutput, MutatedOutputNeverThrows) {
  const std::string original = R"({"rerun": 0.5, "variables": {"a": "b"}, "items": [
    {"uid": "1", "title": "Tïtle", "subtitle": "s", "arg": ["x", "y"], "valid": true, "autocomplete": "a",
     "icon": {"type": "fileicon", "path": "/tmp"}, "variables": {"n": 2}, "quicklookurl": "u",
     "mods": {"cmd": {"arg": 3, "subtitle": "c", "valid": false, "variables": {"t": true}}, "alt": {}}},
    {"title": "second", "arg": 1.5e300}]})";
  const std::vector<std::string> tokens = {"null", "true",     "-0", "1e999", "1e-999", "18446744073709551616",
                                           "\"\"", "{}",       "[]", ",",     ":",      "\"\\ud800\"",
                                           "\xff", "\xe2\x80", "]",  "}",     "\"",     "\r\n"};
  const auto texts = vesk::testing::mutatedTexts(original, 99, 1000, tokens);
  for (std::size_t i = 0; i < texts.size(); ++i) {
    const std::string& text = texts[i];
    try {
      auto parsed = ScriptFilterOutput::parse(text);
      // A mutation may remove the value or spoil its type, so absence is fine. A value that is
      // present must lie within the clamped range, whatever number was spliced in.
      if (parsed.rerun) {
        EXPECT_GE(*parsed.rerun, 0.1);
        EXPECT_LE(*parsed.rerun, 5.0);
      }
    } catch (...) {
      // Catching inside the loop lets the remaining texts run, and the index tells which one to
      // look at.
      ADD_FAILURE() << "mutation " << i << " threw";
    }
  }
  // Nesting past the reader's limit is refused like any other unreadable output, even in a
  // member nobody reads.
  EXPECT_EQ(ScriptFilterOutput::parse(std::string(200000, '[')).items.at(0).title,
            "Script filter returned invalid JSON");
  // The brackets balance, so this text is well-formed and can be refused only for its depth.
  // Together with the text below it brackets the limit: 500 arrays inside the object are accepted,
  // 100,000 are not.
  std::string deep = "{\"items\": [], \"x\": " + std::string(100000, '[') + std::string(100000, ']') + "}";
  EXPECT_EQ(ScriptFilterOutput::parse(deep).items.at(0).title, "Script filter returned invalid JSON");
  std::string shallow = "{\"items\": [], \"x\": " + std::string(500, '[') + std::string(500, ']') + "}";
  EXPECT_TRUE(ScriptFilterOutput::parse(shallow).items.empty());
}
