/*
 * Computes the value while reading, without building a tree. Each precedence level calls the next
 * tighter one: sums, products, powers, signs, percent, then numbers, names and parentheses, which
 * lead back to parseExpression(). All of them share position_, which moves forward and never back,
 * so decisions rest on the current character alone. parseExpression() may stop before the end; the
 * caller has to check atEnd().
 */
#include "search/calculator_parser.hpp"

#include <cmath>
#include <utility>

#include "search/calculator.hpp"
#include "search/calculator_text.hpp"

namespace vesk {

namespace {

[[noreturn]] void syntaxError() { throw Calculator::CalcError::syntax; }

}  // namespace

// One more level of nesting for as long as it lives; too deep is a syntax error, so that a
// pasted run of thousands of "(" or "-" cannot exhaust the stack.
class CalculatorParser::NestingLevel {
 public:
  explicit NestingLevel(int& depth) : depth_(depth) {
    // Checked before counting: when a constructor throws, its destructor does not run, so an
    // increment made first would never be taken back.
    if (depth_ >= Calculator::maximumNesting) syntaxError();
    ++depth_;
  }
  ~NestingLevel() { --depth_; }
  // A copy would lower the depth a second time when destroyed.
  NestingLevel(const NestingLevel&) = delete;
  NestingLevel& operator=(const NestingLevel&) = delete;

 private:
  int& depth_;
};

CalculatorParser::CalculatorParser(std::vector<text::Char> characters) : characters_(std::move(characters)) {}

// The '\0' matches no rule, so the loops that read digits, letters and operators end at the end of
// the text without a bounds check of their own.
char CalculatorParser::current() const {
  if (atEnd() || characters_[position_] >= 0x80) return '\0';
  return static_cast<char>(characters_[position_]);
}

// Only the characters of the expression test get here, so every number character is a
// digit 0-9 and every letter one of a-z.
bool CalculatorParser::currentIsDigitOrDot() const {
  const char c = current();
  return (c >= '0' && c <= '9') || c == '.';
}

bool CalculatorParser::currentIsLetter() const {
  const char c = current();
  return c >= 'a' && c <= 'z';
}

// Folds from the left: 10-4-3 is (10-4)-3 = 3.
double CalculatorParser::parseExpression() {
  double value = parseTerm();
  while (current() == '+' || current() == '-') {
    const char op = current();
    ++position_;
    const double rhs = parseTerm();
    value = op == '+' ? value + rhs : value - rhs;
  }
  return value;
}

// Implicit multiplication ranks with * and / and also folds from the left, so 6/2(3) is 3 times 3
// = 9. A digit does not start a factor: in (2)3 the 3 is left unread, and evaluate() gives
// nothing.
double CalculatorParser::parseTerm() {
  double value = parsePower();
  for (;;) {
    const char c = current();
    if (c == '*' || c == '/') {
      ++position_;
      const double rhs = parsePower();
      value = c == '*' ? value * rhs : value / rhs;
    } else if (c == '(' || currentIsLetter()) {
      value *= parsePower();  // implicit multiplication: 2(3+4), 2pi, 3sqrt(4)
    } else {
      return value;
    }
  }
}

// The base is read with its sign, so -2^2 is 4. The exponent is a power again: 2^3^2 is 2^9 = 512,
// and 2^-1 works.
double CalculatorParser::parsePower() {
  const double base = parseUnary();
  if (current() != '^') return base;
  ++position_;
  NestingLevel level(depth_);
  return std::pow(base, parsePower());  // right-associative
}

double CalculatorParser::parseUnary() {
  const char c = current();
  if (c != '-' && c != '+') return parsePostfix();
  ++position_;
  NestingLevel level(depth_);
  const double value = parseUnary();
  return c == '-' ? -value : value;
}

// Percent is a plain division by 100 and no remainder: 200+10% is 200.1, and 10%3 stops before the
// 3. One sign is taken, so a second % stays unread.
double CalculatorParser::parsePostfix() {
  const double value = parsePrimary();
  if (current() != '%') return value;
  ++position_;
  return value / 100;
}

double CalculatorParser::parsePrimary() {
  if (atEnd()) syntaxError();
  if (current() == '(') {
    ++position_;
    NestingLevel level(depth_);
    const double value = parseExpression();
    if (current() != ')') syntaxError();
    ++position_;
    return value;
  }
  if (currentIsDigitOrDot()) return parseNumber();
  if (currentIsLetter()) return parseName();
  syntaxError();
}

// Takes digits and dots, no exponent: 1e5 reads as 1 times the constant e and stops at the 5.
double CalculatorParser::parseNumber() {
  std::string run;
  while (currentIsDigitOrDot()) run += static_cast<char>(characters_[position_++]);
  const auto value = calculator_text::numberInFull(run);  // so "1..2" and "." fail
  if (!value) syntaxError();
  return *value;
}

// Takes the longest run of letters as one name, so pie is a syntax error and not pi times e.
double CalculatorParser::parseName() {
  std::string name;
  while (currentIsLetter()) name += static_cast<char>(characters_[position_++]);
  const auto& functions = Calculator::functions();
  if (const auto function = functions.find(name); function != functions.end()) {
    if (current() != '(') syntaxError();
    // The argument is just the parenthesised part, so sqrt(9)^2 squares the 3. parsePrimary() also
    // counts the nesting level and demands the closing parenthesis.
    return function->second(parsePrimary());
  }
  const auto& constants = Calculator::constants();
  if (const auto constant = constants.find(name); constant != constants.end()) return constant->second;
  syntaxError();
}

}  // namespace vesk
