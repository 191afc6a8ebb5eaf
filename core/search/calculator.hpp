#pragma once
// Arithmetic and simple unit conversions typed into the launcher's search field. Numbers are
// read and written as the NumberLocale passed in says, whatever locale the process runs with;
// the default is the decimal point with comma grouping.
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/text.hpp"
#include "search/number_locale.hpp"

namespace vesk {

// One calculator row: what was computed ("2 × 3 =", "10 km in mi") and its display value.
struct CalculatorResult {
  std::string expression;
  std::string value;

  bool operator==(const CalculatorResult&) const = default;
};

// Pure functions without state; the tables are built once, on first use, and never change.
class Calculator {
 public:
  Calculator() = delete;

  // Raised inside the evaluator for every parse failure; evaluate() turns it into nothing.
  enum class CalcError { syntax };

  using Function = double (*)(double);
  // sqrt, abs, round (halves away from zero), floor, ceil, ln, log (base 10), sin, cos, tan.
  static const std::map<std::string, Function, std::less<>>& functions();
  // pi and e.
  static const std::map<std::string, double, std::less<>>& constants();

  // Deeper nesting of parentheses, signs and powers than this is no expression.
  static constexpr int maximumNesting = 256;

  // The value of an arithmetic expression; nothing when the text is no expression, does not
  // parse completely or its value is not finite.
  static std::optional<double> evaluate(std::string_view text, const NumberLocale& locale = {});

  // The plain form: whole numbers below 1e15 without decimals, "%.10g" for huge and tiny
  // values, else up to ten decimals without trailing zeros; the locale's decimal separator.
  static std::string format(double value, const NumberLocale& locale = {});
  // The display form of every result row: the locale's grouping (thousands grouped with ","
  // by default), up to six decimals; "%.4e" from 1e12 on and for non-zero values below 1e-6.
  static std::string formatGrouped(double value, const NumberLocale& locale = {});
  // What copying a row's value gives: a text the calculator reads back as the same number.
  // With a decimal comma the grouping goes (its "." would read as a decimal point); a
  // locale with a decimal point keeps the value as shown.
  static std::string copiedValue(std::string_view value, const NumberLocale& locale);

  // Ready-made rows for a query: the unit conversions when it is one, else the one result of
  // the expression; nothing when it is neither.
  static std::optional<std::vector<CalculatorResult>> results(std::string_view query, const NumberLocale& locale = {});

  // "5 km", "5km in mi", "100 f to c": one row per target unit, the requested one first.
  static std::optional<std::vector<CalculatorResult>> unitConversions(std::string_view query,
                                                                      const NumberLocale& locale = {});

  // The quick character test that a trimmed text may be an expression.
  static bool looksLikeExpression(std::string_view trimmedText);
  // Lower-cased, "×" and "÷" as "*" and "/", spaces removed, split into characters. A comma
  // is the decimal point with a decimal comma, else a thousands separator and removed.
  static std::vector<text::Char> normalize(std::string_view text, const NumberLocale& locale = {});
};

}  // namespace vesk
