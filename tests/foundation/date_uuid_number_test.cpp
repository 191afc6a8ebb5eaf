/*
 * Checks the text forms of dates, identifiers and numbers that stored data relies on. Dates are
 * whole seconds in UTC when written, and only a strict form is read back. Number conversion must
 * not follow the process locale.
 */
#include <gtest/gtest.h>

#include "support/uuid_form.hpp"

#include <set>

#include "foundation/c_locale.hpp"
#include "foundation/date.hpp"
#include "foundation/json_read.hpp"
#include "foundation/uuid.hpp"

using vesk::testing::isUpperCaseUUID;

using namespace vesk;

TEST(Dates, WholeSecondUtcTexts) {
  EXPECT_EQ(iso8601(Date{0}), "1970-01-01T00:00:00Z");
  // The fraction .75 is dropped when written. Below, 10:30 at +01:00 is the same instant as
  // 09:30Z.
  EXPECT_EQ(iso8601(Date{1740821400.75}), "2025-03-01T09:30:00Z");
  EXPECT_EQ(iso8601(Date{-1}), "1969-12-31T23:59:59Z");
  EXPECT_EQ(parseISO8601("2025-03-01T09:30:00Z"), Date{1740821400});
  EXPECT_EQ(parseISO8601("2025-03-01T10:30:00+01:00"), Date{1740821400});
  EXPECT_EQ(parseISO8601("2024-02-29T00:00:00Z"), Date{1709164800});
}

TEST(Dates, RejectsOtherForms) {
  for (const char* text : {"2025-03-01T09:30:00.5Z", "2025-03-01 09:30:00Z", "2025-03-01T09:30:00",
                           "2023-02-29T00:00:00Z", "2025-13-01T00:00:00Z", "yesterday", ""}) {
    EXPECT_FALSE(parseISO8601(text).has_value()) << text;
  }
  EXPECT_THROW(json("2025-03-01T09:30:00.5Z").get<Date>(), DecodeError);
  EXPECT_THROW(json(12).get<Date>(), DecodeError);
}

TEST(Uuids, UpperCaseVersionFour) {
  std::set<std::string> seen;
  for (int i = 0; i < 100; ++i) {
    std::string id = newUUID();
    EXPECT_TRUE(isUpperCaseUUID(id)) << id;
    seen.insert(id);
  }
  EXPECT_EQ(seen.size(), 100u);
}

TEST(Numbers, CLocaleWhateverTheProcessLocale) {
  const char* previous = setlocale(LC_ALL, nullptr);
  // Copied because a later setlocale call may overwrite the text that `previous` points to.
  std::string saved = previous ? previous : "C";
  if (setlocale(LC_ALL, "de_DE.UTF-8") == nullptr)
    FAIL() << "de_DE.UTF-8 is not installed (scripts/bootstrap generates it)";
  // German writes a decimal comma, so a conversion that followed the locale would give "3,25" here
  // and stop after "2" in "2.5kg".
  EXPECT_EQ(formatC("%.2f", 3.25), "3.25");
  auto parsed = strtodC("2.5kg");
  ASSERT_TRUE(parsed);
  EXPECT_EQ(parsed->value, 2.5);
  // The length counts the characters used, "2.5", and leaves "kg" to the caller.
  EXPECT_EQ(parsed->length, 3u);
  setlocale(LC_ALL, saved.c_str());
}

TEST(Numbers, ShortestRoundTrip) {
  EXPECT_EQ(shortestDouble(3.0), "3");
  EXPECT_EQ(shortestDouble(0.1), "0.1");
  EXPECT_EQ(shortestDouble(0.28346868942621073), "0.28346868942621073");
  EXPECT_FALSE(strtodC("abc").has_value());
}
