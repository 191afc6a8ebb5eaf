/*
 * Splits text into words and converts between numbers and their C-locale text, the common ground
 * of the calculator's reading and writing.
 */
#include "search/calculator_text.hpp"

#include <cmath>
#include <cstdint>

#include "foundation/c_locale.hpp"
#include "foundation/text.hpp"

namespace vesk::calculator_text {

std::vector<std::string> words(std::string_view text) {
  std::vector<std::string> result;
  std::string word;
  text::forEachCharacter(text, [&](std::string_view character) {
    if (text::isWhitespace(character)) {
      if (!word.empty()) result.push_back(std::move(word));
      // A moved-from string has an unspecified value, so it is emptied before the next word is
      // collected.
      word.clear();
    } else {
      word += character;
    }
  });
  if (!word.empty()) result.push_back(std::move(word));
  return result;
}

std::optional<double> numberInFull(std::string_view text) {
  const auto parsed = strtodC(text);
  // strtod accepts a valid beginning, so 1..2 would pass as 1 without the length check.
  if (!parsed || parsed->length != text.size()) return std::nullopt;
  return parsed->value;
}

std::string withDecimalSeparator(std::string number, std::string_view separator) {
  if (const std::size_t dot = number.find('.'); dot != std::string::npos) number.replace(dot, 1, separator);
  return number;
}

std::optional<std::string> wholeNumberText(double value) {
  // NaN differs from its own rounding and fails the first test; infinity equals it and fails the
  // second. The bound also keeps the cast within 64 bits.
  if (value != std::round(value) || !(std::fabs(value) < 1e15)) return std::nullopt;
  return std::to_string(static_cast<std::int64_t>(value));
}

}  // namespace vesk::calculator_text
