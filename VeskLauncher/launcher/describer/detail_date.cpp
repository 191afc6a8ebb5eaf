/*
 * Formats with one ICU formatter, built on the first call and reused with the locale it had then.
 */
#include "launcher/describer/detail_date.hpp"

#include <memory>

#include <unicode/datefmt.h>
#include <unicode/unistr.h>

namespace vesk {

std::string detailDateText(Date date) {
  static const std::unique_ptr<icu::DateFormat> formatter(
      icu::DateFormat::createDateTimeInstance(icu::DateFormat::kMediumRelative, icu::DateFormat::kShort));
  if (!formatter) return {};
  icu::UnicodeString text;
  // ICU counts milliseconds, so 1.5 seconds goes in as 1500.
  formatter->format(date.secondsSince1970 * 1000.0, text);
  std::string result;
  text.toUTF8String(result);
  return result;
}

}  // namespace vesk
