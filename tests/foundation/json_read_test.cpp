/*
 * Holds parseJson() to the results of the JSON library's own parser, while adding a depth limit
 * and a single error type. Valid texts are compared with json::parse; nesting past kMaxJsonDepth
 * and broken texts must both end in DecodeError, each with its own message.
 */
#include <gtest/gtest.h>

#include <string>

#include "foundation/json_read.hpp"

using namespace vesk;

namespace {

// `levels` arrays, or objects under the key "k", one inside the other around `core`.
std::string nested(std::size_t levels, bool objects, const std::string& core = "1") {
  // The result is `levels` deep plus whatever `core` adds: nested(2, false) gives "[[1]]", and
  // with "[]" as core it is three deep.
  std::string text;
  for (std::size_t i = 0; i < levels; ++i) text += objects ? "{\"k\":" : "[";
  text += core;
  for (std::size_t i = 0; i < levels; ++i) text += objects ? "}" : "]";
  return text;
}

}  // namespace

TEST(ParseJson, BuildsTheSameValuesAsTheLibrarysOwnReader) {
  for (const char* text : {
           R"({"b": [1, -2, 3.5, 1e300, -0, 18446744073709551615, true, false, null], "a": {"x": {}, "y": []}})",
           R"("caf\u00e9 \ud83d\ude00 \n \"quoted\" \\ /")",
           R"({"same": 1, "same": 2, "other": [{"same": [3]}]})",
           R"(  [ [], {}, [[]], "", 0 ]  )",
           "12",
       }) {
    // Comparing with the library settles the odd cases too, such as which of two equal keys wins
    // and how -0 is read.
    EXPECT_EQ(parseJson(text), json::parse(text)) << text;
  }
  std::string longText(3 * 1024 * 1024, 'x');
  EXPECT_EQ(parseJson("[\"" + longText + "\", \"" + longText + "\"]"), json::array({longText, longText}));
}

// An empty container counts as a level: 511 objects around "[]" make 512 and pass, while 512
// around "{}" make 513 and are refused.
TEST(ParseJson, RefusesNestingPastTheLimitBeforeBuildingIt) {
  struct Case {
    std::string text;
    bool accepted;
  } cases[] = {
      {nested(kMaxJsonDepth, false), true},
      {nested(kMaxJsonDepth, true), true},
      {nested(kMaxJsonDepth - 1, true, "[]"), true},
      {nested(kMaxJsonDepth + 1, false), false},
      {nested(kMaxJsonDepth, true, "{}"), false},
      {nested(kMaxJsonDepth, false, "[1, 2]"), false},
      {nested(1000000, false), false},
      {nested(1000000, true), false},
      {std::string(1000000, '['), false},  // never closed: refused for its depth all the same
  };
  for (const auto& c : cases) {
    if (c.accepted) {
      EXPECT_NO_THROW(parseJson(c.text)) << c.text.substr(0, 40);
      continue;
    }
    try {
      parseJson(c.text);
      ADD_FAILURE() << "accepted " << c.text.size() << " bytes: " << c.text.substr(0, 40);
    } catch (const DecodeError& e) {
      // The wording matters for the unclosed brackets: a syntax message would mean the parser had
      // gone on to the end of the text.
      EXPECT_EQ(std::string(e.what()), "The text nests arrays and objects more than 512 levels deep.");
    }
  }
}

TEST(ParseJson, ErrorsAreDecodeErrors) {
  // "1e400" is well-formed but too large for a double, and it is refused with the same message as
  // broken syntax.
  for (const char* text : {"", "[", "{\"a\" 1}", "[1,]", "\"\xFF\"", "1 2", "nul", "1e400"}) {
    try {
      parseJson(text);
      ADD_FAILURE() << "accepted " << text;
    } catch (const DecodeError& e) {
      EXPECT_EQ(std::string(e.what()), "The text is not valid JSON.") << text;
    }
  }
}
