/*
 * Writes calculator values as text in three forms: plain, grouped for display, and ready for
 * copying. Numbers are first printed in the C form with a decimal point, then trimmed, grouped and
 * given the locale's separators, so the trimming code can rely on finding '.'. copiedValue() works
 * the other way and takes the grouping out of text that formatGrouped() may have produced.
 */
#include <cmath>
#include <vector>

#include "foundation/c_locale.hpp"
#include "search/calculator.hpp"
#include "search/calculator_text.hpp"

namespace vesk {

namespace {

bool isTiny(double value) { return value != 0 && std::fabs(value) < 1e-6; }

// Must be given decimals or a text with a decimal point: a bare 100 would shrink to 1.
void dropTrailingZeros(std::string& text) {
  while (!text.empty() && text.back() == '0') text.pop_back();
}

// 1234567 -> 1,234,567 by default, 1.234.567 in German, 12,34,567 in Hindi.
std::string grouped(const std::string& digits, const NumberLocale& locale) {
  const auto size = static_cast<int>(digits.size());
  // With groups of three and a minimum of two leading digits, 1234 stays as it is and 12345 is
  // grouped.
  if (size < locale.groupingSize + locale.minimumGroupingDigits) return digits;
  // Where each group starts, from the left: the rightmost group is groupingSize digits long.
  std::vector<int> starts;
  // For 1234567 with both sizes 3 the starts are 4 and 1, giving 1|234|567; with a secondary size
  // of 2 they are 4 and 2, giving 12|34|567. The secondary size must be above zero for the loop to
  // end.
  for (int start = size - locale.groupingSize; start > 0; start -= locale.secondaryGroupingSize)
    starts.insert(starts.begin(), start);
  std::string out;
  int from = 0;
  for (const int start : starts) {
    out.append(digits, static_cast<std::size_t>(from), static_cast<std::size_t>(start - from));
    out += locale.groupingSeparator;
    from = start;
  }
  out.append(digits, static_cast<std::size_t>(from));
  return out;
}

// The C form's decimal point as the locale writes it.
std::string withDecimalSeparator(std::string text, const NumberLocale& locale) {
  return calculator_text::withDecimalSeparator(std::move(text), locale.decimalSeparator);
}

}  // namespace

std::string Calculator::format(double value, const NumberLocale& locale) {
  if (auto whole = calculator_text::wholeNumberText(value)) return *whole;
  if (std::fabs(value) >= 1e15 || isTiny(value)) return withDecimalSeparator(formatC("%.10g", value), locale);
  std::string text = formatC("%.10f", value);
  dropTrailingZeros(text);
  // A value very close to a whole number loses all its decimals: 3.00000000001 prints as
  // 3.0000000000, is trimmed to "3." and ends as 3.
  if (!text.empty() && text.back() == '.') text.pop_back();
  return withDecimalSeparator(std::move(text), locale);
}

std::string Calculator::formatGrouped(double value, const NumberLocale& locale) {
  if (std::fabs(value) >= 1e12 || isTiny(value)) return withDecimalSeparator(formatC("%.4e", value), locale);
  // Printed without its sign, so that grouped() counts digits alone. -1234567.5 gives
  // 1234567.500000, is split at the point, and comes out as -1,234,567.5 by default.
  const std::string magnitude = formatC("%.6f", std::fabs(value));
  const std::size_t dot = magnitude.find('.');
  const std::string integer = magnitude.substr(0, dot);
  std::string fraction = dot == std::string::npos ? std::string() : magnitude.substr(dot + 1);
  dropTrailingZeros(fraction);
  std::string text;
  if (value < 0 && !(integer == "0" && fraction.empty())) text += '-';
  text += grouped(integer, locale);
  if (!fraction.empty()) text += locale.decimalSeparator + fraction;
  return text;
}

std::string Calculator::copiedValue(std::string_view value, const NumberLocale& locale) {
  std::string text(value);
  const std::string& separator = locale.groupingSeparator;
  if (!locale.hasDecimalComma() || separator.empty()) return text;
  const auto isDigit = [&](std::size_t at) { return at < text.size() && text[at] >= '0' && text[at] <= '9'; };
  // Only between digits: a unit's name keeps the space before it.
  for (std::size_t at = text.find(separator); at != std::string::npos; at = text.find(separator, at)) {
    // After an erase `at` stays where it is, now on the digit that closed up, and the search
    // resumes there: 1.234.567,5 becomes 1234567,5 in one pass.
    if (at > 0 && isDigit(at - 1) && isDigit(at + separator.size())) text.erase(at, separator.size());
    else at += separator.size();
  }
  return text;
}

}  // namespace vesk
