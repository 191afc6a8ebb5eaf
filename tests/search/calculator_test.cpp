/*
 * Checks the calculator from the parser up to the displayed rows, using the default number format.
 * Tables of queries and numbers are shared between the plain tests and a fixture that switches the
 * process to a German locale, so the same texts are required in both. Evaluation is tested on its
 * own for precedence, signs, percent, functions and rejected input. Repeated pieces of text then
 * probe how deep an expression may nest before it gives no result.
 */
#include "search/calculator.hpp"

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <cstdio>
#include <locale>
#include <numbers>
#include <optional>
#include <string>
#include <vector>

namespace vesk {
namespace {

using Rows = std::vector<CalculatorResult>;

// An empty optional stands for a query that gives no calculator rows at all.
struct ResultsCase {
  std::string query;
  std::optional<Rows> rows;
};

// The rows the launcher shows for typical queries, texts exactly as displayed.
const std::vector<ResultsCase>& exampleResults() {
  // Built on the first call and kept for the whole run, so both tests that read the table get the
  // same object by reference.
  static const std::vector<ResultsCase> cases = {
      {"2*3", Rows{{"2 × 3 =", "6"}}},
      {"10/ 4", Rows{{"10 ÷ 4 =", "2.5"}}},
      {"sqrt(16)/2", Rows{{"sqrt(16) ÷ 2 =", "2"}}},
      {"2pi", Rows{{"2pi =", "6.283185"}}},
      {"1234567.891+0", Rows{{"1234567.891+0 =", "1,234,567.891"}}},
      {"10 km", Rows{{"10 km in mi", "6.21371 mi"}, {"10 km in m", "10,000 m"}, {"10 km in ft", "32,808.4 ft"}}},
      {"100 F to C", Rows{{"100 °F in °C", "37.7778 °C"}, {"100 °F in K", "310.928 K"}}},
      {"0 c", Rows{{"0 °C in °F", "32 °F"}, {"0 °C in K", "273.15 K"}}},
      {"  3×4 ", Rows{{"3×4 =", "12"}}},
      {"1.5 * 2 ^ 40", Rows{{"1.5 × 2 ^ 40 =", "1.6493e+12"}}},
      {"2.50 kg", Rows{{"2.5 kg in lb", "5.51155 lb"}, {"2.5 kg in g", "2,500 g"}}},
      {"", std::nullopt},
      {"   ", std::nullopt},
      {"5 g", std::nullopt},
      {"hello world", std::nullopt},
  };
  return cases;
}

struct FormatCase {
  double value;
  std::string plain;
  std::string grouped;
};

// Plain text keeps up to ten decimals, grouped text up to six. 999.9999996 therefore stays as it
// is in the first and rounds to 1,000 in the second. Grouped text also turns to an exponent
// earlier: 2^40 is written out in plain form but becomes 1.0995e+12. Negative zero loses its sign
// in both.
const std::vector<FormatCase>& formatCases() {
  static const std::vector<FormatCase> cases = {
      {1.0 / 3, "0.3333333333", "0.333333"},
      {std::pow(2.0, 60), "1.152921505e+18", "1.1529e+18"},
      {std::pow(2.0, 40), "1099511627776", "1.0995e+12"},
      {0.1 + 0.2, "0.3", "0.3"},
      {0.0000001, "1e-07", "1.0000e-07"},
      {-0.0000001, "-1e-07", "-1.0000e-07"},
      {6.0, "6", "6"},
      {0.0, "0", "0"},
      {-0.0, "0", "0"},
      {-0.5, "-0.5", "-0.5"},
      {2e12, "2000000000000", "2.0000e+12"},
      {1e15, "1e+15", "1.0000e+15"},
      {999999999999999.0, "999999999999999", "1.0000e+15"},
      {1234567.891, "1234567.8910000001", "1,234,567.891"},  // ten decimals show the binary value
      {-1234.5, "-1234.5", "-1,234.5"},
      {123456, "123456", "123,456"},
      {999.9999996, "999.9999996", "1,000"},
      {0.000001, "0.000001", "0.000001"},
      {0.99999999999, "1", "1"},
  };
  return cases;
}

TEST(CalculatorTest, ResultsForExampleQueries) {
  for (const auto& c : exampleResults()) {
    EXPECT_EQ(Calculator::results(c.query), c.rows) << c.query;
  }
}

TEST(CalculatorTest, PlainAndGroupedFormats) {
  for (const auto& c : formatCases()) {
    EXPECT_EQ(Calculator::format(c.value), c.plain) << c.value;
    EXPECT_EQ(Calculator::formatGrouped(c.value), c.grouped) << c.value;
  }
}

// Signs bind tighter than powers, so -2^2 is (-2)^2 = 4, and powers group from the right, so 2^3^2
// is 2^9 = 512. Only the final value has to be finite: in 1/10^400 the divisor overflows to
// infinity and the quotient is 0, which is accepted, while 10^400-10^400 is not a number and gives
// nothing.
TEST(CalculatorTest, Evaluate) {
  const double pi = 3.141592653589793;
  const double e = 2.718281828459045;
  const struct {
    std::string text;
    std::optional<double> value;
  } cases[] = {
      // A number alone, or a name alone, is no expression.
      {"42", std::nullopt},
      {"3.14", std::nullopt},
      {"1,000", std::nullopt},
      {"pi", std::nullopt},
      {"e*e", std::nullopt},
      {"sqrt 16", std::nullopt},
      {"2x3", std::nullopt},
      {"", std::nullopt},
      {"-42", -42.0},
      {"(5)", 5.0},
      {"2pi", 2 * pi},
      {"pi*2", 2 * pi},
      {"2*e", 2 * e},
      {"2*PI", 2 * pi},
      // Characters outside the expression alphabet.
      {"2\t+2", std::nullopt},
      {"2=2+1", std::nullopt},
      {"$5+1", std::nullopt},
      {"é+1", std::nullopt},
      {"½+1", std::nullopt},
      {"2\u0301+1", std::nullopt},
      {" \t2+2\t ", 4.0},
      // Commas and spaces are dropped before parsing.
      {"1,5+1", 16.0},
      {"2 3 + 1", 24.0},
      {"1,000,000*2", 2e6},
      {"3 × 4", 12.0},
      {"8 ÷ 2", 4.0},
      // Precedence, associativity and signs.
      {"1+2*3", 7.0},
      {"10-4-3", 3.0},
      {"2^3^2", 512.0},
      {"-2^2", 4.0},
      {"2^-1", 0.5},
      {"--5", 5.0},
      {"+5-+2", 3.0},
      {"12/4/3", 1.0},
      // Percent and implicit multiplication.
      {"50%", 0.5},
      {"200*10%", 20.0},
      {"50%(2)", 1.0},
      {"5%%", std::nullopt},
      {"2(3+4)", 14.0},
      {"3sqrt(4)", 6.0},
      {"(2)3", std::nullopt},
      {"2+3)", std::nullopt},
      {"(2+3", std::nullopt},
      {"2+", std::nullopt},
      {"*2", std::nullopt},
      // Numbers: no exponent notation, one decimal point.
      {"2e3+1", std::nullopt},
      {".5+1", 1.5},
      {"5.+1", 6.0},
      {".+1", std::nullopt},
      {"1..2+1", std::nullopt},
      {"1.2.3+1", std::nullopt},
      // Functions need a parenthesised argument; unknown names fail.
      {"sqrt(16)/2", 2.0},
      {"round(2.5)+0", 3.0},
      {"round(-2.5)+0", -3.0},
      {"floor(-1.5)+0", -2.0},
      {"ceil(1.2)+0", 2.0},
      {"abs(-3)+0", 3.0},
      {"log(1000)+0", 3.0},
      {"ln(e)+0", 1.0},
      {"sin(0)+cos(0)", 1.0},
      {"tan(0)+0", 0.0},
      {"sqrt(9)^2", 9.0},
      {"sqrt 16+1", std::nullopt},
      {"sqrt+1", std::nullopt},
      {"pie+1", std::nullopt},
      {"pi e+1", std::nullopt},
      // Values that are not finite give nothing.
      {"1/0", std::nullopt},
      {"0/0", std::nullopt},
      {"ln(0)", std::nullopt},
      {"sqrt(-1)", std::nullopt},
      {"10^400", std::nullopt},
      {"10^400-10^400", std::nullopt},
      {"1/10^400", 0.0},
  };
  for (const auto& c : cases) {
    // Optionals of double compare exactly, without a tolerance, so a change in the order of
    // operations inside the evaluator can fail a case by its last bit.
    EXPECT_EQ(Calculator::evaluate(c.text), c.value) << c.text;
  }
  EXPECT_EQ(Calculator::format(*Calculator::evaluate("0.1+0.2")), "0.3");
  // The product is negative zero, and the text must not show its sign.
  EXPECT_EQ(Calculator::format(*Calculator::evaluate("-0*1")), "0");
}

std::string repeated(const std::string& piece, int times) {
  std::string text;
  for (int i = 0; i < times; ++i) text += piece;
  return text;
}

// Parentheses, signs, chained powers and function calls each reach the same limit: exactly
// maximumNesting levels work, and for the first three one more is shown to fail. Powers count
// because they group from the right, so every ^ opens a further level.
TEST(CalculatorTest, NestingIsCapped) {
  const int limit = Calculator::maximumNesting;
  EXPECT_EQ(Calculator::evaluate(repeated("(", limit) + "1" + repeated(")", limit)), 1.0);
  EXPECT_EQ(Calculator::evaluate(repeated("(", limit + 1) + "1" + repeated(")", limit + 1)), std::nullopt);
  EXPECT_EQ(Calculator::evaluate(repeated("-", limit) + "1"), 1.0);
  EXPECT_EQ(Calculator::evaluate(repeated("-", limit + 1) + "1"), std::nullopt);
  EXPECT_EQ(Calculator::evaluate(repeated("1^", limit) + "1"), 1.0);
  EXPECT_EQ(Calculator::evaluate(repeated("1^", limit + 1) + "1"), std::nullopt);
  EXPECT_EQ(Calculator::evaluate(repeated("sqrt(", limit) + "1" + repeated(")", limit)), 1.0);
  // Long flat expressions are not nesting.
  EXPECT_EQ(Calculator::evaluate("0" + repeated("+1", 5000)), 5000.0);
  // Each group closes before the next one opens, so the depth has to fall again at the closing
  // parenthesis. Neighbouring groups multiply, which gives 1 here, although a plain number after a
  // group, as in (2)3, is rejected.
  EXPECT_EQ(Calculator::evaluate(repeated("(1)", 2000) + "+0"), 1.0);
}

TEST(CalculatorTest, PastedDeepNestingGivesNoResultWithoutExhaustingTheStack) {
  // The run of minus signs is the telling case. It is complete, and an even count before 1 would
  // give 1, so only the nesting cap can reject it. The open parentheses would fail for lack of
  // closing ones as well.
  for (const std::string piece : {"(", "-", "2^", "sqrt("}) {
    EXPECT_EQ(Calculator::results(repeated(piece, 100000) + "1"), std::nullopt) << piece;
  }
}

TEST(CalculatorTest, TablesHoldTheNamedFunctionsAndConstants) {
  std::vector<std::string> names;
  // Names are collected in the order in which the table iterates, so the comparison also requires
  // that order to be alphabetical.
  for (const auto& [name, function] : Calculator::functions()) names.push_back(name);
  EXPECT_EQ(names,
            (std::vector<std::string>{"abs", "ceil", "cos", "floor", "ln", "log", "round", "sin", "sqrt", "tan"}));
  EXPECT_EQ(Calculator::constants().at("pi"), std::numbers::pi);
  EXPECT_EQ(Calculator::constants().at("e"), std::numbers::e);
  EXPECT_EQ(Calculator::constants().size(), 2u);
}

// The application runs with the user's locale; calculator texts must not follow it.
class CalculatorInDecimalCommaLocaleTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // A null second argument only asks for the current locale. The returned text may be
    // overwritten by the next setlocale call, so it is copied into a string at once.
    previous_ = std::setlocale(LC_ALL, nullptr);
    if (!std::setlocale(LC_ALL, "de_DE.UTF-8")) {
      FAIL() << "locale de_DE.UTF-8 is not installed (scripts/bootstrap generates it)";
    }
    // C functions and C++ streams have separate locale settings, and both are switched. The old
    // C++ locale is returned here and kept for TearDown.
    previousGlobal_ = std::locale::global(std::locale("de_DE.UTF-8"));
    char buffer[16];
    // Confirms that the switch really took effect. Without a decimal comma in printf, the tests
    // below would pass and prove nothing.
    std::snprintf(buffer, sizeof buffer, "%.1f", 1.5);
    ASSERT_STREQ(buffer, "1,5") << "the locale does not use a decimal comma";
  }
  void TearDown() override {
    // Empty when SetUp stopped before changing the C++ locale, since TearDown still runs after a
    // failure there. Setting a named C++ locale also changes the C one, so the C locale is
    // restored last.
    if (previousGlobal_) std::locale::global(*previousGlobal_);
    std::setlocale(LC_ALL, previous_.c_str());
  }

 private:
  std::string previous_;
  std::optional<std::locale> previousGlobal_;
};

TEST_F(CalculatorInDecimalCommaLocaleTest, ReadsAndPrintsLikeTheCLocale) {
  for (const auto& c : exampleResults()) {
    EXPECT_EQ(Calculator::results(c.query), c.rows) << c.query;
  }
  for (const auto& c : formatCases()) {
    EXPECT_EQ(Calculator::format(c.value), c.plain) << c.value;
    EXPECT_EQ(Calculator::formatGrouped(c.value), c.grouped) << c.value;
  }
  // strtod in this locale would stop at the point in 1.5. The calculator has to read the point as
  // decimal and drop the comma, so 1,5+1 is 15+1 = 16.
  EXPECT_EQ(Calculator::evaluate("1.5+1"), 2.5);
  EXPECT_EQ(Calculator::evaluate("1,5+1"), 16.0);
  EXPECT_EQ(Calculator::results("1.25 mi in km"),
            (Rows{{"1.25 mi in km", "2.01168 km"}, {"1.25 mi in m", "2,011.68 m"}, {"1.25 mi in ft", "6,600 ft"}}));
}

}  // namespace
}  // namespace vesk
