// The calculator in the user's locale: what a locale name gives, how typed numbers read and
// answers are written in German, French and American English, and what Return copies.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine_fixture.hpp"
#include "search/calculator.hpp"
#include "search/number_locale.hpp"

namespace vesk {
namespace {

// In UTF-8 this character takes three bytes, so a grouping separator has to be a string and cannot
// be a single char.
const std::string kNarrowSpace = "\u202F";  // French digit grouping

// The encoding and modifier suffixes make no difference to the German result, and an empty or
// unknown name falls back to the default instead of failing.
TEST(NumberLocale, NamesGiveTheirSeparatorsAndEveryDecimalPointLocaleTheDefault) {
  const NumberLocale standard;
  const struct {
    const char* name;
    NumberLocale locale;
  } cases[] = {
      {"de_DE.UTF-8", {",", ".", 3, 3, 1}},
      {"de_DE@euro", {",", ".", 3, 3, 1}},
      {"fr_FR.UTF-8", {",", kNarrowSpace, 3, 3, 1}},
      {"en_US.UTF-8", standard},
      {"de_CH.UTF-8", standard},  // Swiss German writes a decimal point
      {"C", standard},
      {"POSIX", standard},
      {"C.UTF-8", standard},
      {"", standard},
      {"xx_YY.UTF-8", standard},
  };
  for (const auto& c : cases) {
    // The fields are compared one at a time so that a failure shows which of them differs.
    const NumberLocale locale = NumberLocale::named(c.name);
    EXPECT_EQ(locale.decimalSeparator, c.locale.decimalSeparator) << c.name;
    EXPECT_EQ(locale.groupingSeparator, c.locale.groupingSeparator) << c.name;
    EXPECT_EQ(locale.groupingSize, c.locale.groupingSize) << c.name;
    EXPECT_EQ(locale.secondaryGroupingSize, c.locale.secondaryGroupingSize) << c.name;
    EXPECT_EQ(locale.minimumGroupingDigits, c.locale.minimumGroupingDigits) << c.name;
  }
}

// The first name that is neither null nor empty wins, in the order LC_ALL, LC_NUMERIC, LANG. With
// none set the answer is "C", which NumberLocale::named maps to the default.
TEST(NumberLocale, TheEnvironmentPicksLikePosix) {
  EXPECT_EQ(numericLocaleName("fr_FR.UTF-8", "de_DE.UTF-8", "en_US.UTF-8"), "fr_FR.UTF-8");
  EXPECT_EQ(numericLocaleName("", "de_DE.UTF-8", "en_US.UTF-8"), "de_DE.UTF-8") << "an empty LC_ALL is unset";
  EXPECT_EQ(numericLocaleName(nullptr, nullptr, "de_DE.UTF-8"), "de_DE.UTF-8");
  EXPECT_EQ(numericLocaleName(nullptr, "", ""), "C");
}

struct Answer {
  std::string query;
  std::optional<std::string> expression;  // nothing: no calculator row
  std::string value;                      // what the row shows
  std::string copied;                     // what Return copies
};

// Runs each query through results, checks the first row, then copies its value and evaluates the
// copy again. The ASSERT lines return from this helper only, so a failure skips the remaining
// answers but not the rest of the calling test.
void expectAnswers(const char* localeName, const std::vector<Answer>& answers) {
  const NumberLocale locale = NumberLocale::named(localeName);
  for (const Answer& a : answers) {
    const auto rows = Calculator::results(a.query, locale);
    // With no row expected, the value and copied texts of the case are not looked at.
    if (!a.expression) {
      EXPECT_EQ(rows, std::nullopt) << localeName << ": " << a.query;
      continue;
    }
    ASSERT_TRUE(rows) << localeName << ": " << a.query;
    EXPECT_EQ(rows->front().expression, *a.expression) << localeName << ": " << a.query;
    EXPECT_EQ(rows->front().value, a.value) << localeName << ": " << a.query;
    EXPECT_EQ(Calculator::copiedValue(rows->front().value, locale), a.copied) << localeName << ": " << a.query;
    // What is copied reads back as the same answer (units and exponents aside).
    if (a.copied.find_first_of("e ") == std::string::npos) {
      // A number alone is no expression, so "+0" is added to make the copied text evaluate. In
      // German 1234,5*2 shows 2.469 and copies 2469; 2469+0 then formats as 2.469 again.
      const auto again = Calculator::evaluate(a.copied + "+0", locale);
      ASSERT_TRUE(again) << localeName << ": " << a.copied;
      EXPECT_EQ(Calculator::formatGrouped(*again, locale), a.value) << localeName << ": " << a.copied;
    }
  }
}

// Because a typed point also reads as a decimal point here, a copied "2.469" would come back as a
// number below three. That is why the copied text has to lose its grouping.
TEST(CalculatorLocale, GermanReadsCommaAndPointAsTheDecimalPoint) {
  expectAnswers("de_DE.UTF-8", {
                                   {"1,5+2", "1,5+2 =", "3,5", "3,5"},
                                   {"1.5+2", "1.5+2 =", "3,5", "3,5"},
                                   {"0,1*3", "0,1 × 3 =", "0,3", "0,3"},
                                   {"1234,5*2", "1234,5 × 2 =", "2.469", "2469"},
                                   {"1000000/3", "1000000 ÷ 3 =", "333.333,333333", "333333,333333"},
                                   {"-1234567,25*1", "-1234567,25 × 1 =", "-1.234.567,25", "-1234567,25"},
                                   {"2^40", "2^40 =", "1,0995e+12", "1,0995e+12"},
                                   {"1,5 km", "1,5 km in mi", "0,932057 mi", "0,932057 mi"},
                                   {"1500,5 km", "1500,5 km in mi", "932,367 mi", "932,367 mi"},
                                   {"1,000.5+1", std::nullopt, "", ""},  // two decimal points
                               });
}

// The grouping separator is longer than one byte, and 12345678 contains it twice, so this also
// covers removing each occurrence from the copied text.
TEST(CalculatorLocale, FrenchGroupsWithANarrowSpace) {
  expectAnswers("fr_FR.UTF-8",
                {
                    {"1,5+2", "1,5+2 =", "3,5", "3,5"},
                    {"1.5 + 2", "1.5 + 2 =", "3,5", "3,5"},
                    {"1000000/3", "1000000 ÷ 3 =", "333" + kNarrowSpace + "333,333333", "333333,333333"},
                    {"12345678*1", "12345678 × 1 =", "12" + kNarrowSpace + "345" + kNarrowSpace + "678", "12345678"},
                    {"10,5 c to f", "10,5 °C in °F", "50,9 °F", "50,9 °F"},
                });
}

// A locale with a decimal point keeps the calculator as it always was: a comma groups.
TEST(CalculatorLocale, AmericanEnglishKeepsTheCommaAsThousandsSeparator) {
  // The comma is dropped when a number is read, so 1,5+2 is 15+2 = 17. Grouped answers therefore
  // read back correctly, and the copied text keeps its commas.
  expectAnswers("en_US.UTF-8", {
                                   {"1,5+2", "1,5+2 =", "17", "17"},
                                   {"1.5+2", "1.5+2 =", "3.5", "3.5"},
                                   {"1,000.5+1", "1,000.5+1 =", "1,001.5", "1,001.5"},
                                   {"1000000/3", "1000000 ÷ 3 =", "333,333.333333", "333,333.333333"},
                                   {"2^40", "2^40 =", "1.0995e+12", "1.0995e+12"},
                                   {"1.5 km", "1.5 km in mi", "0.932057 mi", "0.932057 mi"},
                               });
  EXPECT_EQ(Calculator::results("1000000/3", NumberLocale::named("en_US.UTF-8")), Calculator::results("1000000/3"))
      << "the same as the default";
}

// The locale is set once on the engine and must reach both launcherResults and search. 1000,5*2 is
// 2001, shown as 2.001 in the title and held without the point in the argument.
TEST(CalculatorLocale, TheEngineAnswersInItsLocale) {
  // Inside vesk, testing means vesk::testing, where the fixture header defines kNoon. The clock
  // always returns that instant, so the result does not depend on the time of the run.
  SearchEngine engine(SearchSettings{}, std::make_shared<KnowledgeBase>(), [] { return testing::kNoon; });
  engine.setNumberLocale(NumberLocale::named("de_DE.UTF-8"));
  const LauncherResults sum = engine.launcherResults("1000,5*2", std::nullopt, testing::kNoon);
  ASSERT_TRUE(sum.isCalculation);
  const SearchItem& row = sum.sections.at(0).results.at(0).item;
  EXPECT_EQ(row.title, "2.001");
  EXPECT_EQ(row.argument, "2001") << "Return copies the answer without its grouping";

  // search returns a flat list instead of sections, and the calculation has to be its first
  // result.
  const SearchResponse searched = engine.search("1,5+2");
  ASSERT_FALSE(searched.results.empty());
  EXPECT_EQ(searched.results.front().item.title, "3,5");
  EXPECT_EQ(searched.results.front().item.argument, "3,5");
}

}  // namespace
}  // namespace vesk
