#pragma once
// Text helpers shared by the calculator's evaluator, formatters and unit conversions.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vesk::calculator_text {

// The words of `text`, split at runs of White_Space characters, empty words dropped.
std::vector<std::string> words(std::string_view text);

// `text` read in full as a decimal number with strtod in the C locale; nothing when the
// number stops short of the end (or there is none).
std::optional<double> numberInFull(std::string_view text);

// A number written in the C locale with its decimal point as `separator`.
std::string withDecimalSeparator(std::string number, std::string_view separator);

// `value` as a signed 64-bit decimal integer when it is whole and its magnitude is below
// 1e15 (minus zero gives "0"); nothing otherwise.
std::optional<std::string> wholeNumberText(double value);

}  // namespace vesk::calculator_text
