#include "workflows/condition_operator.hpp"

#include <algorithm>
#include <cstring>
#include <memory>
#include <vector>

#include <unicode/locid.h>
#include <unicode/regex.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>

#include "foundation/text.hpp"

namespace vesk {
namespace {

using Chars = std::vector<text::Char>;

// Case folding for a case-insensitive comparison in the user's locale: Turkic locales keep
// dotted and dotless i apart.
std::string foldedForLocale(const std::string& value) {
  const char* language = icu::Locale::getDefault().getLanguage();
  bool turkic = std::strcmp(language, "tr") == 0 || std::strcmp(language, "az") == 0;
  icu::UnicodeString unicode = icu::UnicodeString::fromUTF8(value);
  unicode.foldCase(turkic ? U_FOLD_CASE_EXCLUDE_SPECIAL_I : U_FOLD_CASE_DEFAULT);
  std::string out;
  unicode.toUTF8String(out);
  return out;
}

bool containsChars(const Chars& haystack, const Chars& needle) {
  return std::search(haystack.begin(), haystack.end(), needle.begin(), needle.end()) != haystack.end();
}

bool hasPrefix(const Chars& whole, const Chars& prefix) {
  return prefix.size() <= whole.size() && std::equal(prefix.begin(), prefix.end(), whole.begin());
}

bool hasSuffix(const Chars& whole, const Chars& suffix) {
  return suffix.size() <= whole.size() && std::equal(suffix.rbegin(), suffix.rend(), whole.rbegin());
}

bool matchesRegex(const std::string& value, const std::string& pattern) {
  UErrorCode status = U_ZERO_ERROR;
  UParseError parseError;
  std::unique_ptr<icu::RegexPattern> compiled(
      icu::RegexPattern::compile(icu::UnicodeString::fromUTF8(pattern), 0, parseError, status));
  if (U_FAILURE(status) || !compiled) return false;
  const icu::UnicodeString input = icu::UnicodeString::fromUTF8(value);
  std::unique_ptr<icu::RegexMatcher> matcher(compiled->matcher(input, status));
  if (U_FAILURE(status) || !matcher) return false;
  // A pattern written by a user or an agent may backtrack for ever; a time-out is no match.
  matcher->setTimeLimit(kRegexTimeLimitSteps, status);
  if (U_FAILURE(status)) return false;
  bool found = matcher->find(status);
  return U_SUCCESS(status) && found;
}

bool isBlank(const std::string& value) { return text::trimmedWhitespaceAndNewlines(value).empty(); }

}  // namespace

bool evaluate(ConditionOperator op, const std::string& value, const std::string& compareTo) {
  switch (op) {
    case ConditionOperator::equals: return text::canonicallyEqual(value, compareTo);
    case ConditionOperator::notEquals: return !text::canonicallyEqual(value, compareTo);
    case ConditionOperator::contains:
      if (compareTo.empty()) return false;
      return containsChars(text::chars(foldedForLocale(value)), text::chars(foldedForLocale(compareTo)));
    case ConditionOperator::startsWith:
      return hasPrefix(text::chars(text::lowercased(value)), text::chars(text::lowercased(compareTo)));
    case ConditionOperator::endsWith:
      return hasSuffix(text::chars(text::lowercased(value)), text::chars(text::lowercased(compareTo)));
    case ConditionOperator::matchesRegex: return matchesRegex(value, compareTo);
    case ConditionOperator::isEmpty: return isBlank(value);
    case ConditionOperator::isNotEmpty: return !isBlank(value);
  }
  return false;
}

}  // namespace vesk
