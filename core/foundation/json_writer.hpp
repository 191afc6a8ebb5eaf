#pragma once
// Writes JSON the way every data file and reply of the product is written: keys in
// ascending order, pretty form "key" : value with two-space indents, or one compact line.
// Texts with ill-formed UTF-8 are repaired (U+FFFD), never rejected.
#include <string>

#include <nlohmann/json.hpp>

namespace vesk {

struct JsonStyle {
  bool pretty = true;
  bool escapeSlashes = true;  // "a\/b", as the data files have it; replies leave slashes alone
};

inline constexpr JsonStyle kFileJson{true, true};
inline constexpr JsonStyle kCompactJson{false, false};

std::string writeJson(const nlohmann::json& value, JsonStyle style = kFileJson);

// A JSON number as decimal text: whole numbers without a fraction ("42" for 42.0), other
// numbers in their shortest form.
std::string numberText(const nlohmann::json& number);

}  // namespace vesk
