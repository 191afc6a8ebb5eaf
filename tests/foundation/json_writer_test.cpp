/*
 * Checks writing JSON as text and reading it back into typed values. The writer has an indented
 * style and a compact one, both with sorted keys and with invalid UTF-8 repaired. The reading half
 * separates lenient keys, where absence or null keeps the default, from required ones, and refuses
 * numbers that the target type cannot hold.
 */
#include <gtest/gtest.h>

#include "foundation/json_read.hpp"
#include "foundation/json_writer.hpp"

using namespace vesk;

TEST(JsonWriter, PrettySortedWithSpacedColons) {
  // A list of pairs that each start with a text becomes an object, while {1, 2} becomes an array.
  // The keys are given out of order so that sorting shows.
  json value = {
      {"b", {1, 2}}, {"a", {{"z", true}, {"y", nullptr}}}, {"c", json::object()}, {"d", json::array()}, {"e", 0.5},
      {"f", "a/b"}};
  EXPECT_EQ(writeJson(value),
            "{\n"
            "  \"a\" : {\n"
            "    \"y\" : null,\n"
            "    \"z\" : true\n"
            "  },\n"
            "  \"b\" : [\n"
            "    1,\n"
            "    2\n"
            "  ],\n"
            "  \"c\" : {},\n"
            "  \"d\" : [],\n"
            "  \"e\" : 0.5,\n"
            "  \"f\" : \"a\\/b\"\n"
            "}");
  // Besides dropping white space, the compact style leaves "/" unescaped, unlike the indented one.
  EXPECT_EQ(writeJson(value, kCompactJson),
            "{\"a\":{\"y\":null,\"z\":true},\"b\":[1,2],\"c\":{},\"d\":[],\"e\":0.5,\"f\":\"a/b\"}");
}

TEST(JsonWriter, EscapesAndRepairsText) {
  json value = std::string("line\nbreak \"q\" \x01 caf\xC3\xA9 bad\xFF");
  std::string written = writeJson(value, kCompactJson);
  EXPECT_EQ(written, "\"line\\nbreak \\\"q\\\" \\u0001 caf\xC3\xA9 bad\xEF\xBF\xBD\"");
  // Line breaks in the text are escaped, so a compact value stays on one line.
  EXPECT_EQ(written.find('\n'), std::string::npos);
  EXPECT_EQ(parseJson(written).get<std::string>(), "line\nbreak \"q\" \x01 caf\xC3\xA9 bad\xEF\xBF\xBD");
}

TEST(JsonWriter, NumbersRoundTrip) {
  json value = {{"i", -42}, {"d", 0.28346868942621073}, {"big", 1e300}};
  json back = parseJson(writeJson(value));
  EXPECT_EQ(back["i"].get<int>(), -42);
  EXPECT_EQ(back["d"].get<double>(), 0.28346868942621073);
  EXPECT_EQ(back["big"].get<double>(), 1e300);
}

// The member initialisers are the defaults that lenient reading leaves in place when a key gives
// no value.
struct Sample {
  std::string name = "default";
  int count = 7;
  std::vector<std::string> tags;
};

void from_json(const json& j, Sample& s) {
  requireObject(j, "a sample");
  readLenient(j, "name", s.name);
  readLenient(j, "count", s.count);
  readLenientList(j, "tags", s.tags);
}

TEST(JsonRead, LenientKeysTakeDefaultsWrongTypesFail) {
  // "count" is null and "name" is absent; both keep their defaults.
  Sample s = parseJson(R"({"count": null})").get<Sample>();
  EXPECT_EQ(s.name, "default");
  EXPECT_EQ(s.count, 7);
  // Lenient covers missing values only: a wrong type, a fraction for an int or an array in place
  // of the object still throws.
  for (const char* bad : {R"({"count": "7"})", R"({"count": 1.5})", R"({"name": 3})", R"({"tags": "x"})", R"([])"}) {
    EXPECT_THROW(parseJson(bad).get<Sample>(), DecodeError) << bad;
  }
  EXPECT_THROW(parseJson("{"), DecodeError);
  EXPECT_THROW(parseJson(""), DecodeError);
  EXPECT_THROW(readRequired<std::string>(json::object(), "id"), DecodeError);
}

TEST(JsonRead, WholeNumbersMustFitTheirType) {
  // A number written with a fraction of zero counts as whole, while 2.5 below does not.
  EXPECT_EQ(decodeValue<int>(parseJson("3.0"), "n"), 3);
  EXPECT_EQ(decodeValue<std::uint32_t>(parseJson("4294967295"), "n"), 4294967295u);
  EXPECT_EQ(decodeValue<std::int64_t>(parseJson("-9223372036854775808"), "n"), INT64_MIN);
  // Covers both ends of the 32-bit range: -1 is below zero, and 4294967296 is one above the
  // largest value accepted earlier.
  for (const char* bad : {"18446744073709551615", "1e300", "-1", "4294967296", "2.5", "9.3e18"}) {
    EXPECT_THROW(decodeValue<std::uint32_t>(parseJson(bad), "n"), DecodeError) << bad;
  }
  EXPECT_THROW(decodeValue<int>(parseJson("18446744073709551615"), "n"), DecodeError);
  // The largest signed 64-bit value is about 9.22e18, so 9.3e18 lies just outside although it is a
  // whole number.
  EXPECT_THROW(decodeValue<std::int64_t>(parseJson("9.3e18"), "n"), DecodeError);
}
