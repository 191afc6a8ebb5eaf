#pragma once
// The calculator's recursive-descent evaluator over normalised characters.
#include <cstddef>
#include <vector>

#include "foundation/text.hpp"

namespace vesk {

// Reads one expression from the start of the characters. Every rule throws
// Calculator::CalcError::syntax on a parse failure, also when parentheses, signs and powers
// nest deeper than Calculator::maximumNesting.
class CalculatorParser {
 public:
  explicit CalculatorParser(std::vector<text::Char> characters);

  double parseExpression();
  bool atEnd() const { return position_ == characters_.size(); }

 private:
  double parseTerm();
  double parsePower();
  double parseUnary();
  double parsePostfix();
  double parsePrimary();
  double parseNumber();
  double parseName();

  // The ASCII character at the position; '\0' at the end or for any other character.
  char current() const;
  bool currentIsDigitOrDot() const;
  bool currentIsLetter() const;

  class NestingLevel;

  std::vector<text::Char> characters_;
  std::size_t position_ = 0;
  int depth_ = 0;
};

}  // namespace vesk
