#pragma once
// Arithmetic and simple unit conversions typed into the launcher's search field. Numbers are
// read and printed in the C locale, whatever locale the process runs with.
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/text.hpp"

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
  static std::optional<double> evaluate(std::string_view text);

  // The plain form: whole numbers below 1e15 without decimals, "%.10g" for huge and tiny
  // values, else up to ten decimals without trailing zeros.
  static std::string format(double value);
  // The display form of every result row: thousands grouped with ",", up to six decimals;
  // "%.4e" from 1e12 on and for non-zero values below 1e-6.
  static std::string formatGrouped(double value);

  // Ready-made rows for a query: the unit conversions when it is one, else the one result of
  // the expression; nothing when it is neither.
  static std::optional<std::vector<CalculatorResult>> results(std::string_view query);

  // "5 km", "5km in mi", "100 f to c": one row per target unit, the requested one first.
  static std::optional<std::vector<CalculatorResult>> unitConversions(std::string_view query);

  // The quick character test that a trimmed text may be an expression.
  static bool looksLikeExpression(std::string_view trimmedText);
  // Lower-cased, "×" and "÷" as "*" and "/", commas and spaces removed, split into characters.
  static std::vector<text::Char> normalize(std::string_view text);
};

}  // namespace vesk
