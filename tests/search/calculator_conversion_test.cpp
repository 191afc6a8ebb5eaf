/*
 * Checks the rows that a typed quantity with a unit produces. Queries go straight to
 * Calculator::unitConversions and the whole list is compared, so the texts and their order both
 * count. An empty optional means the query is no conversion. The later tests use numbers at or
 * beyond the ends of the range of a double.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "search/calculator.hpp"

namespace vesk {
namespace {

using Rows = std::vector<CalculatorResult>;

// Expected values have six significant digits and then at most six decimals: 1000 km is
// 3280839.895 ft and shows as 3,280,840 ft, while 1 m is 0.000621371 mi and shows as 0.000621 mi.
// A target named in the query moves to the front and the others keep their order.
TEST(CalculatorConversionTest, ConvertsToEveryTargetWithTheRequestedOneFirst) {
  const struct {
    std::string query;
    std::optional<Rows> rows;
  } cases[] = {
      {"10 km in ft", Rows{{"10 km in ft", "32,808.4 ft"}, {"10 km in mi", "6.21371 mi"}, {"10 km in m", "10,000 m"}}},
      {"5 km to mi", Rows{{"5 km in mi", "3.10686 mi"}, {"5 km in m", "5,000 m"}, {"5 km in ft", "16,404.2 ft"}}},
      {"5km in m", Rows{{"5 km in m", "5,000 m"}, {"5 km in mi", "3.10686 mi"}, {"5 km in ft", "16,404.2 ft"}}},
      {"1 mi", Rows{{"1 mi in km", "1.60934 km"}, {"1 mi in m", "1,609.34 m"}, {"1 mi in ft", "5,280 ft"}}},
      {"1 ft", Rows{{"1 ft in m", "0.3048 m"}, {"1 ft in mi", "0.000189 mi"}, {"1 ft in km", "0.000305 km"}}},
      {"1 m", Rows{{"1 m in ft", "3.28084 ft"}, {"1 m in km", "0.001 km"}, {"1 m in mi", "0.000621 mi"}}},
      {"1 kg in g", Rows{{"1 kg in g", "1,000 g"}, {"1 kg in lb", "2.20462 lb"}}},
      {"1 lb", Rows{{"1 lb in kg", "0.453592 kg"}, {"1 lb in oz", "16 oz"}}},
      {"-5 c", Rows{{"-5 °C in °F", "23 °F"}, {"-5 °C in K", "268.15 K"}}},
      {"-40 f in c", Rows{{"-40 °F in °C", "-40 °C"}, {"-40 °F in K", "233.15 K"}}},
      {"0 km", Rows{{"0 km in mi", "0 mi"}, {"0 km in m", "0 m"}, {"0 km in ft", "0 ft"}}},
      {"1e3 km in m",
       Rows{{"1000 km in m", "1,000,000 m"}, {"1000 km in mi", "621.371 mi"}, {"1000 km in ft", "3,280,840 ft"}}},
      {"5 m\tin  ft", Rows{{"5 m in ft", "16.4042 ft"}, {"5 m in km", "0.005 km"}, {"5 m in mi", "0.003107 mi"}}},
      // Not conversions: other kinds, unknown units, wrong word counts, text before the number.
      {"5 km in kg", std::nullopt},
      {"5 g", std::nullopt},
      {"5 km mi", std::nullopt},
      {"convert 5 km", std::nullopt},
      {"5 km as mi", std::nullopt},
      {"km", std::nullopt},
      {"-km", std::nullopt},
      {"5 km in", std::nullopt},
      {"1,000 km", std::nullopt},
      {"5 k", std::nullopt},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Calculator::unitConversions(c.query), c.rows) << c.query;
  }
  EXPECT_EQ(Calculator::unitConversions("5KM"), Calculator::unitConversions("5 km"));
  EXPECT_EQ(Calculator::results("5 km in kg"), std::nullopt);
}

// 1e400 is written in digits but exceeds a double, so it is refused like a typed inf.
TEST(CalculatorConversionTest, NonFiniteNumbersDoNotConvert) {
  for (const std::string query : {"nan km", "NaN mi", "inf m", "-inf c", "infinity ft", "1e400 km", "-1e999 f in c"}) {
    EXPECT_EQ(Calculator::unitConversions(query), std::nullopt) << query;
    EXPECT_EQ(Calculator::results(query), std::nullopt) << query;
  }
}

// A target that leaves the range of a double loses its row, even when the query names it. 1e308 km
// would be 1e311 m, above the limit of about 1.8e308, so only miles remain.
TEST(CalculatorConversionTest, TargetsThatOverflowAreDropped) {
  EXPECT_EQ(Calculator::unitConversions("1e308 km"), (Rows{{"1e+308 km in mi", "6.2137e+307 mi"}}));
  EXPECT_EQ(Calculator::unitConversions("1e308 km in m"), (Rows{{"1e+308 km in mi", "6.2137e+307 mi"}}));
  EXPECT_EQ(Calculator::unitConversions("1.7e308 c"), (Rows{{"1.7e+308 °C in K", "1.7000e+308 K"}}));
}

TEST(CalculatorConversionTest, ValuesTooSmallToRoundAreShownAsTheyAre) {
  const auto rows = Calculator::unitConversions("1e-320 m");
  ASSERT_TRUE(rows);
  ASSERT_EQ(rows->size(), 3u);
  EXPECT_EQ((*rows)[0].expression, "1e-320 m in ft");
  // 1e-320 is a subnormal double with few bits left, so the expected text is formatted from the
  // same product instead of being written out.
  EXPECT_EQ((*rows)[0].value, Calculator::formatGrouped(1e-320 * 3.28084) + " ft");
  for (const auto& row : *rows) {
    EXPECT_EQ(row.value.find("nan"), std::string::npos) << row.value;
    EXPECT_EQ(row.value.find("inf"), std::string::npos) << row.value;
  }
}

}  // namespace
}  // namespace vesk
