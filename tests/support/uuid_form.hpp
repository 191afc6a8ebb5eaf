#pragma once
#include <regex>
#include <string>

namespace vesk::testing {

// A random UUID in its canonical upper-case 36-character form.
inline bool isUpperCaseUUID(const std::string& text) {
  static const std::regex form("[0-9A-F]{8}-[0-9A-F]{4}-4[0-9A-F]{3}-[89AB][0-9A-F]{3}-[0-9A-F]{12}");
  return std::regex_match(text, form);
}

}  // namespace vesk::testing
