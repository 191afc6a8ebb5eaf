/*
 * Evaluates typed arithmetic and builds the rows that show it. evaluate() trims the text, lets
 * looksLikeExpression() turn away ordinary words cheaply, then passes the characters from
 * normalize() to a CalculatorParser, whose CalcError is caught here and becomes nullopt. results()
 * tries unitConversions() first and falls back on evaluate(). The parser looks names up in
 * functions() and constants(), so a new character or name has to suit the character test,
 * normalize() and the parser alike.
 */
#include "search/calculator.hpp"

#include <algorithm>
#include <cmath>

#include "foundation/text.hpp"
#include "search/calculator_parser.hpp"
#include "search/calculator_text.hpp"

namespace vesk {

namespace {

// An opening parenthesis counts as an operator, so that sqrt(16) and 2(3) pass the expression test
// without an arithmetic sign.
constexpr std::string_view kOperators[] = {"+", "-", "*", "/", "^", "%", "×", "÷", "("};

bool isOperator(std::string_view character) {
  for (const std::string_view op : kOperators) {
    if (character == op) return true;
  }
  return false;
}

// Digits, ".", ",", the operators, both parentheses, the space and the letters a to z.
bool isExpressionCharacter(std::string_view character) {
  // These two take more than one byte in UTF-8, so they must be accepted before the length test
  // below refuses multi-byte characters.
  if (character == "×" || character == "÷") return true;
  if (character.size() != 1) return false;
  const char c = character[0];
  return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || c == '.' || c == ',' || c == '+' || c == '-' || c == '*' ||
         c == '/' || c == '^' || c == '%' || c == '(' || c == ')' || c == ' ';
}

// The search goes on behind each match in the old text, so a replacement that itself contains
// `from` is not replaced again. `from` must not be empty: it would match at `start` forever.
void replaceAll(std::string& text, std::string_view from, std::string_view to) {
  std::string result;
  result.reserve(text.size());
  std::size_t start = 0;
  for (std::size_t found; (found = text.find(from, start)) != std::string::npos; start = found + from.size()) {
    result.append(text, start, found - start);
    result += to;
  }
  result.append(text, start);
  text = std::move(result);
}

// The query as the result row shows it: "*" and "/" as " × " and " ÷ ", single spaces.
std::string displayExpression(std::string_view query) {
  std::string text = text::trimmedSpacesAndTabs(query);
  // The padding may double spaces that were typed; splitting into words and joining them again
  // leaves one. 2*3 and 2 * 3 both show as 2 × 3 =, while 2+3 stays 2+3 = because plus and minus
  // get no padding.
  replaceAll(text, "*", " × ");
  replaceAll(text, "/", " ÷ ");
  std::string display;
  for (const std::string& word : calculator_text::words(text)) {
    if (!display.empty()) display += ' ';
    display += word;
  }
  return display + " =";
}

}  // namespace

// Keys must be lower-case letters a to z: normalize() lower-cases the text and the parser ends a
// name at the first other character, so a key with a digit in it would never be found. The lambdas
// capture nothing and thus convert to plain function pointers. Angles are in radians.
const std::map<std::string, Calculator::Function, std::less<>>& Calculator::functions() {
  static const std::map<std::string, Function, std::less<>> table = {
      {"sqrt", [](double x) { return std::sqrt(x); }},   {"abs", [](double x) { return std::fabs(x); }},
      {"round", [](double x) { return std::round(x); }},  // halves away from zero
      {"floor", [](double x) { return std::floor(x); }}, {"ceil", [](double x) { return std::ceil(x); }},
      {"ln", [](double x) { return std::log(x); }},      {"log", [](double x) { return std::log10(x); }},
      {"sin", [](double x) { return std::sin(x); }},     {"cos", [](double x) { return std::cos(x); }},
      {"tan", [](double x) { return std::tan(x); }},
  };
  return table;
}

const std::map<std::string, double, std::less<>>& Calculator::constants() {
  static const std::map<std::string, double, std::less<>> table = {
      {"pi", 3.141592653589793},
      {"e", 2.718281828459045},
  };
  return table;
}

bool Calculator::looksLikeExpression(std::string_view trimmedText) {
  if (trimmedText.empty()) return false;
  const std::string text = text::lowercased(trimmedText);
  bool hasNumber = false;
  bool hasOperator = false;
  // Starts true and is switched off for good by the first character outside the expression set.
  bool allowed = true;
  text::forEachCharacter(text, [&](std::string_view character) {
    hasNumber = hasNumber || text::hasNumericValue(character);
    hasOperator = hasOperator || isOperator(character);
    allowed = allowed && isExpressionCharacter(character);
  });
  const bool hasPi = text.find("pi") != std::string::npos;
  // 2pi multiplies without an operator character; 42 and pi alone are no expressions.
  if (hasNumber && hasPi) hasOperator = true;
  // Either a digit or pi must occur, so e+e is turned away though e is a constant. Passing is no
  // promise that the text parses: "copilot 2" holds a digit and the letters pi and gets through,
  // then fails in the parser as an unknown name.
  return (hasNumber || hasPi) && hasOperator && allowed;
}

std::vector<text::Char> Calculator::normalize(std::string_view text, const NumberLocale& locale) {
  std::string normalized = text::lowercased(text);
  replaceAll(normalized, "×", "*");
  replaceAll(normalized, "÷", "/");
  // 1,5 reads 1.5 with a decimal comma, else 15: the comma only separates thousands.
  if (locale.hasDecimalComma()) {
    // A typed point stays a point, so 1.5 and 1,5 read the same here. 1.234,5 becomes 1.234.5,
    // which the parser's number reader refuses.
    std::replace(normalized.begin(), normalized.end(), ',', '.');
  } else {
    std::erase(normalized, ',');
  }
  std::erase(normalized, ' ');  // spaces never separate tokens: 2 3 reads 23
  return text::chars(normalized);
}

std::optional<double> Calculator::evaluate(std::string_view text, const NumberLocale& locale) {
  const std::string trimmed = text::trimmedSpacesAndTabs(text);
  if (!looksLikeExpression(trimmed)) return std::nullopt;
  CalculatorParser parser(normalize(trimmed, locale));
  double value = 0;
  try {
    value = parser.parseExpression();
  } catch (CalcError) {
    return std::nullopt;
  }
  // The parser stops at the first character it cannot use, so 2+3) yields 5 with the parenthesis
  // left over and is refused here. The finite test drops 1/0 and sqrt(-1), which raise no error of
  // their own.
  if (!parser.atEnd() || !std::isfinite(value)) return std::nullopt;
  return value;
}

std::optional<std::vector<CalculatorResult>> Calculator::results(std::string_view query, const NumberLocale& locale) {
  if (auto conversions = unitConversions(query, locale)) return conversions;
  const auto value = evaluate(query, locale);
  if (!value) return std::nullopt;
  // The row shows the query as typed, not its normalized form, so commas and capitals stay
  // visible.
  return std::vector<CalculatorResult>{{displayExpression(query), formatGrouped(*value, locale)}};
}

}  // namespace vesk
