#pragma once
// Date formatting for snippet templates: Unicode date-format patterns ("d MMMM yyyy") or the
// locale's short, medium, long and full styles, in a given locale and time zone.
#include <optional>
#include <string>

#include "foundation/date.hpp"

namespace vesk {

enum class DateStyle { shortStyle, mediumStyle, longStyle, fullStyle };

// Where and how a date is shown: an ICU locale identifier ("en_US", "de_DE") and a time zone
// identifier ("Europe/Berlin"; an unknown one shows the time in UTC).
struct DateFormatPlace {
  std::string locale;
  std::string timeZone;
};

// `date` formatted with a Unicode date-format pattern.
std::string formatDate(const Date& date, const std::string& pattern, const DateFormatPlace& place);
// `date` formatted with a date style and a time style; a missing style leaves that part
// out, and with neither the result is empty.
std::string formatDate(const Date& date, std::optional<DateStyle> dateStyle, std::optional<DateStyle> timeStyle,
                       const DateFormatPlace& place);

// The process's locale and time zone, as the user has set them.
std::string currentLocaleIdentifier();
std::string currentTimeZoneIdentifier();

}  // namespace vesk
