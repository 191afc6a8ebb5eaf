/*
 * Converts a theme colour between its text and four components. Reading brings every accepted form
 * to eight digits and splits one 32-bit number into bytes; writing turns each component back into
 * a byte. The JSON functions go through the same pair, so "#abc" read from a file is written back
 * as "#AABBCCFF".
 */
#include "content/theme_color.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "foundation/c_locale.hpp"
#include "foundation/json_read.hpp"
#include "foundation/text.hpp"

namespace vesk {

namespace {

int hexDigitValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// An unsigned 32-bit number in base 16 with an optional sign: "+" is allowed, "-" only for
// the value 0. Nothing when a character is not a digit or the value does not fit.
std::optional<std::uint32_t> parseHexNumber(std::string_view digits) {
  bool negative = false;
  if (!digits.empty() && (digits.front() == '+' || digits.front() == '-')) {
    negative = digits.front() == '-';
    digits.remove_prefix(1);
  }
  if (digits.empty()) return std::nullopt;
  std::uint64_t value = 0;
  for (char c : digits) {
    int digit = hexDigitValue(c);
    if (digit < 0) return std::nullopt;
    // The sum is kept in 64 bits so that one more digit on a value that still fits cannot wrap
    // before the range check.
    value = value * 16 + static_cast<std::uint64_t>(digit);
    if (value > UINT32_MAX) return std::nullopt;
  }
  if (negative && value != 0) return std::nullopt;
  return static_cast<std::uint32_t>(value);
}

unsigned componentByte(double component) {
  // Written as "not above 0" so that a component that is not a number also gives 0.
  if (!(component > 0)) return 0;
  // 0.5 gives 127.5, which rounds to 128 and prints as 80.
  return static_cast<unsigned>(std::round(std::min(component, 1.0) * 255));
}

}  // namespace

std::optional<ThemeColor> ThemeColor::fromHex(std::string_view text) {
  std::string hex = text::trimmedSpacesAndTabs(text);
  // Only one number sign is dropped; a second one would fail as a digit.
  if (!hex.empty() && hex.front() == '#') hex.erase(0, 1);
  std::vector<std::string> characters = text::characterTexts(hex);
  std::size_t count = characters.size();
  if (count == 3) {
    hex.clear();
    for (const auto& character : characters) hex += character + character;
    count = 6;
  }
  if (count == 6) {
    hex += "FF";
    count = 8;
  }
  if (count != 8) return std::nullopt;
  auto value = parseHexNumber(hex);
  if (!value) return std::nullopt;
  // Red is the highest byte: "#0A84FFFF" gives 10/255, 132/255, 1 and 1.
  return ThemeColor{static_cast<double>(*value >> 24) / 255.0, static_cast<double>((*value >> 16) & 255) / 255.0,
                    static_cast<double>((*value >> 8) & 255) / 255.0, static_cast<double>(*value & 255) / 255.0};
}

std::string ThemeColor::hexString() const {
  return formatC("#%02X%02X%02X%02X", componentByte(red), componentByte(green), componentByte(blue),
                 componentByte(alpha));
}

void to_json(nlohmann::json& j, const ThemeColor& color) { j = color.hexString(); }

void from_json(const nlohmann::json& j, ThemeColor& color) {
  auto text = decodeValue<std::string>(j, "a colour");
  auto parsed = ThemeColor::fromHex(text);
  if (!parsed) throw DecodeError("Invalid colour " + text);
  // Reached only after a successful parse, so a bad text leaves the target as it was.
  color = *parsed;
}

}  // namespace vesk
