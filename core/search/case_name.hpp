#pragma once
// Enumerations whose text form is the case name: reading the name back, and their JSON.
#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "foundation/json_read.hpp"

namespace vesk {

// The case whose rawValue() is exactly `text` (case-sensitive, no trimming).
template <class Enum, std::size_t N>
std::optional<Enum> caseNamed(const std::array<Enum, N>& allCases, std::string_view text) {
  for (Enum value : allCases)
    if (rawValue(value) == text) return value;
  return std::nullopt;
}

// A JSON text naming one of the cases; anything else is a DecodeError.
template <class Enum, std::size_t N>
Enum decodeCaseName(const nlohmann::json& j, const std::array<Enum, N>& allCases, const std::string& what) {
  const auto text = decodeValue<std::string>(j, what);
  auto value = caseNamed(allCases, text);
  if (!value) throw DecodeError("\"" + text + "\" is not " + what + ".");
  return *value;
}

}  // namespace vesk
