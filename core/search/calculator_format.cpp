#include <cmath>

#include "foundation/c_locale.hpp"
#include "search/calculator.hpp"
#include "search/calculator_text.hpp"

namespace vesk {

namespace {

bool isTiny(double value) { return value != 0 && std::fabs(value) < 1e-6; }

void dropTrailingZeros(std::string& text) {
  while (!text.empty() && text.back() == '0') text.pop_back();
}

// 1234567 -> 1,234,567
std::string groupedInThrees(const std::string& digits) {
  std::string grouped;
  grouped.reserve(digits.size() + digits.size() / 3);
  for (std::size_t i = 0; i < digits.size(); ++i) {
    if (i > 0 && (digits.size() - i) % 3 == 0) grouped += ',';
    grouped += digits[i];
  }
  return grouped;
}

}  // namespace

std::string Calculator::format(double value) {
  if (auto whole = calculator_text::wholeNumberText(value)) return *whole;
  if (std::fabs(value) >= 1e15 || isTiny(value)) return formatC("%.10g", value);
  std::string text = formatC("%.10f", value);
  dropTrailingZeros(text);
  if (!text.empty() && text.back() == '.') text.pop_back();
  return text;
}

std::string Calculator::formatGrouped(double value) {
  if (std::fabs(value) >= 1e12 || isTiny(value)) return formatC("%.4e", value);
  const std::string magnitude = formatC("%.6f", std::fabs(value));
  const std::size_t dot = magnitude.find('.');
  const std::string integer = magnitude.substr(0, dot);
  std::string fraction = dot == std::string::npos ? std::string() : magnitude.substr(dot + 1);
  dropTrailingZeros(fraction);
  std::string text;
  if (value < 0 && !(integer == "0" && fraction.empty())) text += '-';
  text += groupedInThrees(integer);
  if (!fraction.empty()) text += '.' + fraction;
  return text;
}

}  // namespace vesk
