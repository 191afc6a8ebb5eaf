#pragma once
#include <string>

#include "workflows/enum_table.hpp"

namespace vesk {

// The comparisons a condition node can make between its value and its compare-to text.
enum class ConditionOperator { equals, notEquals, contains, startsWith, endsWith, matchesRegex, isEmpty, isNotEmpty };

template <>
struct EnumTable<ConditionOperator> {
  static constexpr std::array<EnumCase<ConditionOperator>, 8> cases{{
      {ConditionOperator::equals, "equals", "is equal to"},
      {ConditionOperator::notEquals, "notEquals", "is not equal to"},
      {ConditionOperator::contains, "contains", "contains"},
      {ConditionOperator::startsWith, "startsWith", "starts with"},
      {ConditionOperator::endsWith, "endsWith", "ends with"},
      {ConditionOperator::matchesRegex, "matchesRegex", "matches regex"},
      {ConditionOperator::isEmpty, "isEmpty", "is empty"},
      {ConditionOperator::isNotEmpty, "isNotEmpty", "is not empty"},
  }};
};

// False for isEmpty and isNotEmpty, which ignore the compare-to text.
constexpr bool needsOperand(ConditionOperator op) {
  return op != ConditionOperator::isEmpty && op != ConditionOperator::isNotEmpty;
}

// How long a regular expression may search before it counts as not matching, in the regex
// engine's own work units (deterministic; about a second of searching).
inline constexpr int kRegexTimeLimitSteps = 4000;

// Compares the expanded value with the expanded compare-to text. Texts compare as
// user-perceived characters under canonical equivalence. A regular expression that does not
// compile, or that runs out of time, does not match.
bool evaluate(ConditionOperator op, const std::string& value, const std::string& compareTo);

}  // namespace vesk
