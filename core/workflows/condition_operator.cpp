/*
 * Decides one condition between two texts, with case handling that differs by operator. Equality
 * keeps case, containment folds both sides for the locale, and prefix and suffix tests lower-case
 * both sides. Regular expressions run through ICU on the texts as given, and any ICU failure ends
 * as false.
 */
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

// Case folding for a case-insensitive comparison in the user's locale: Turkic locales keep
// dotted and dotless i apart.
std::string foldedForLocale(const std::string& value) {
  const char* language = icu::Locale::getDefault().getLanguage();
  bool turkic = std::strcmp(language, "tr") == 0 || std::strcmp(language, "az") == 0;
  icu::UnicodeString unicode = icu::UnicodeString::fromUTF8(value);
  // The Turkic option folds "I" to dotless "ı" and "İ" to "i", so under a Turkish locale "TITLE"
  // does not contain "title"; with the default folding it does.
  unicode.foldCase(turkic ? U_FOLD_CASE_EXCLUDE_SPECIAL_I : U_FOLD_CASE_DEFAULT);
  std::string out;
  unicode.toUTF8String(out);
  return out;
}

bool matchesRegex(const std::string& value, const std::string& pattern) {
  UErrorCode status = U_ZERO_ERROR;
  UParseError parseError;
  std::unique_ptr<icu::RegexPattern> compiled(
      icu::RegexPattern::compile(icu::UnicodeString::fromUTF8(pattern), 0, parseError, status));
  if (U_FAILURE(status) || !compiled) return false;
  // The matcher refers to this string without copying it, so it has to be a named local that
  // outlives the search, not a temporary.
  const icu::UnicodeString input = icu::UnicodeString::fromUTF8(value);
  std::unique_ptr<icu::RegexMatcher> matcher(compiled->matcher(input, status));
  if (U_FAILURE(status) || !matcher) return false;
  // A pattern written by a user or an agent may backtrack for ever; a time-out is no match.
  matcher->setTimeLimit(kRegexTimeLimitSteps, status);
  if (U_FAILURE(status)) return false;
  // find() accepts a match anywhere: "b+" matches "abbc", and a pattern meant for the whole text
  // needs its own ^ and $. Running out of time shows up only in the status, hence the check after
  // the search.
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
      return text::contains(text::chars(foldedForLocale(value)), text::chars(foldedForLocale(compareTo)));
    case ConditionOperator::startsWith:
      return text::hasPrefix(text::chars(text::lowercased(value)), text::chars(text::lowercased(compareTo)));
    case ConditionOperator::endsWith:
      return text::hasSuffix(text::chars(text::lowercased(value)), text::chars(text::lowercased(compareTo)));
    case ConditionOperator::matchesRegex: return matchesRegex(value, compareTo);
    case ConditionOperator::isEmpty: return isBlank(value);
    case ConditionOperator::isNotEmpty: return !isBlank(value);
  }
  // Reached only when op holds a value outside the enumeration.
  return false;
}

}  // namespace vesk
