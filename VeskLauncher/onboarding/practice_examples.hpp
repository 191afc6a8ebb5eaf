#pragma once
// The six example queries under the first-run window's practice field, and the tests that
// tell whether something the user typed counts as trying one of them. Pure; any thread.
#include <array>
#include <set>
#include <string>
#include <string_view>

namespace vesk {

struct PracticeExample {
  std::string_view query;   // what the example types into the field; also its identity
  std::string_view detail;  // what the launcher does with it
};

// In list order, which is also the order the tried test walks them.
extern const std::array<PracticeExample, 6> practiceExamples;

// Whether `query`, exactly as typed, exercises the example whose query is `example`; never
// for a text that is no example's query.
bool matchesExample(std::string_view query, std::string_view example);
// Only digits, white space and . + - * / ( ) ^ %, with a digit followed by an operator.
bool looksLikeArithmetic(std::string_view text);
// Adds the first example (in list order) that `query` exercises to `tried`; answers whether
// `tried` grew. Nothing is ever removed.
bool markTriedExample(std::set<std::string>& tried, std::string_view query);

}  // namespace vesk
