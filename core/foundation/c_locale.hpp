#pragma once
// Number texts in the C locale, whatever locale the process runs with.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace vesk {

// printf-style formatting with '.' as the decimal separator.
std::string formatC(const char* format, ...) __attribute__((format(printf, 1, 2)));

// strtod in the C locale over `text` from its start: the value and how many bytes it read
// (nothing when no number starts there). Accepts what strtod accepts, "inf" and "nan" too.
struct ParsedNumber {
  double value;
  std::size_t length;
};
std::optional<ParsedNumber> strtodC(std::string_view text);

// The shortest text that reads back as the same double ("0.1", "3", "1e+300").
std::string shortestDouble(double value);

}  // namespace vesk
