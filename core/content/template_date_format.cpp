/*
 * Formats dates through ICU, by a pattern or by a pair of styles. Each formatDate overload builds
 * its own formatter for the locale and passes it to formatWith, which sets the time zone and
 * returns UTF-8. A formatter that ICU cannot build gives an empty string rather than an error.
 */
#include "content/template_date_format.hpp"

#include <memory>

#include <unicode/datefmt.h>
#include <unicode/locid.h>
#include <unicode/smpdtfmt.h>
#include <unicode/timezone.h>

namespace vesk {

namespace {

icu::DateFormat::EStyle icuStyle(std::optional<DateStyle> style) {
  // kNone makes ICU leave out that half, so a date style alone shows no time.
  if (!style) return icu::DateFormat::kNone;
  switch (*style) {
    case DateStyle::shortStyle: return icu::DateFormat::kShort;
    case DateStyle::mediumStyle: return icu::DateFormat::kMedium;
    case DateStyle::longStyle: return icu::DateFormat::kLong;
    case DateStyle::fullStyle: return icu::DateFormat::kFull;
  }
  return icu::DateFormat::kNone;
}

std::string utf8(const icu::UnicodeString& text) {
  std::string result;
  text.toUTF8String(result);
  return result;
}

std::string formatWith(icu::DateFormat& formatter, const Date& date, const DateFormatPlace& place) {
  // The formatter takes ownership of the new zone, so it must not be deleted here.
  formatter.adoptTimeZone(icu::TimeZone::createTimeZone(icu::UnicodeString::fromUTF8(place.timeZone)));
  icu::UnicodeString formatted;
  // ICU counts milliseconds since 1970: 1.5 seconds becomes 1500.0.
  formatter.format(date.secondsSince1970 * 1000.0, formatted);
  return utf8(formatted);
}

}  // namespace

std::string formatDate(const Date& date, const std::string& pattern, const DateFormatPlace& place) {
  UErrorCode status = U_ZERO_ERROR;
  icu::SimpleDateFormat formatter(icu::UnicodeString::fromUTF8(pattern), icu::Locale(place.locale.c_str()), status);
  // ICU reports a failed construction through status, so this check must come before the formatter
  // is used.
  if (U_FAILURE(status)) return "";
  return formatWith(formatter, date, place);
}

std::string formatDate(const Date& date, std::optional<DateStyle> dateStyle, std::optional<DateStyle> timeStyle,
                       const DateFormatPlace& place) {
  if (!dateStyle && !timeStyle) return "";
  std::unique_ptr<icu::DateFormat> formatter(icu::DateFormat::createDateTimeInstance(
      icuStyle(dateStyle), icuStyle(timeStyle), icu::Locale(place.locale.c_str())));
  // The factory returns null when it cannot create a formatter.
  if (!formatter) return "";
  return formatWith(*formatter, date, place);
}

std::string currentLocaleIdentifier() { return icu::Locale::getDefault().getName(); }

std::string currentTimeZoneIdentifier() {
  // Detects the zone from the host instead of taking ICU's current default. The caller owns the
  // returned object.
  std::unique_ptr<icu::TimeZone> zone(icu::TimeZone::detectHostTimeZone());
  icu::UnicodeString id;
  zone->getID(id);
  return utf8(id);
}

}  // namespace vesk
