/*
 * Words the distance between two moments, and picks section titles, by comparing calendar days.
 * Under an hour the elapsed seconds decide; beyond that the day numbers in the given calendar do.
 * agoString builds on the text that shortString returns, so the unit words of the two must stay in
 * step. The helpers work on clones, leaving the caller's calendar as it was.
 */
#include "content/relative_time.hpp"

#include <cmath>
#include <cstdint>
#include <memory>
#include <optional>

#include <unicode/locid.h>
#include <unicode/smpdtfmt.h>
#include <unicode/timezone.h>

#include "foundation/text.hpp"

namespace vesk::RelativeTime {

namespace {

// ICU counts time in milliseconds since 1970.
UDate toUDate(Date date) { return date.secondsSince1970 * 1000.0; }

// The calendar's local day number of a moment: equal numbers mean the same calendar day.
std::optional<std::int32_t> dayNumber(const icu::Calendar& calendar, UDate moment) {
  std::unique_ptr<icu::Calendar> working(calendar.clone());
  UErrorCode status = U_ZERO_ERROR;
  working->setTime(moment, status);
  std::int32_t day = working->get(UCAL_JULIAN_DAY, status);
  if (U_FAILURE(status)) return std::nullopt;
  return day;
}

bool isSameDay(const icu::Calendar& calendar, Date a, Date b) {
  auto dayA = dayNumber(calendar, toUDate(a));
  auto dayB = dayNumber(calendar, toUDate(b));
  // A day that could not be computed equals no day, so a calendar error answers false.
  return dayA && dayB && *dayA == *dayB;
}

// Whether `date` lies on the calendar day before `now`'s (now minus one calendar day).
bool isDayBefore(const icu::Calendar& calendar, Date date, Date now) {
  std::unique_ptr<icu::Calendar> working(calendar.clone());
  UErrorCode status = U_ZERO_ERROR;
  working->setTime(toUDate(now), status);
  // Steps back by a calendar day, not by 24 hours, since a day on which the clocks change is 23 or
  // 25 hours long in many zones.
  working->add(UCAL_DATE, -1, status);
  UDate dayBefore = working->getTime(status);
  if (U_FAILURE(status)) return false;
  auto dayOfDate = dayNumber(calendar, toUDate(date));
  auto dayOfDayBefore = dayNumber(calendar, dayBefore);
  return dayOfDate && dayOfDayBefore && *dayOfDate == *dayOfDayBefore;
}

std::string formattedDayAndMonth(const icu::Calendar& calendar, Date date) {
  UErrorCode status = U_ZERO_ERROR;
  icu::SimpleDateFormat formatter(icu::UnicodeString(u"d MMM"), icu::Locale::getDefault(), status);
  if (U_FAILURE(status)) return {};
  formatter.setCalendar(calendar);
  formatter.setTimeZone(calendar.getTimeZone());
  icu::UnicodeString formatted;
  formatter.format(toUDate(date), formatted);
  std::string utf8;
  formatted.toUTF8String(utf8);
  return utf8;
}

}  // namespace

std::string shortString(Date date, Date now, const icu::Calendar& calendar) {
  const double seconds = now.secondsSince(date);
  // A date after `now` gives negative seconds and also reads "now". NaN needs its own test,
  // because each comparison with it is false and it would fall through to the casts below.
  if (std::isnan(seconds) || seconds < 60) return "now";
  // The cast drops the fraction: 119 seconds is "1 min".
  if (seconds < 3600) return std::to_string(static_cast<long long>(seconds / 60)) + " min";
  // The minutes were handled above, so at least one full hour has passed here. At 00:30 an entry
  // from 23:50 is "40 min", but one from 23:00 is already "Yesterday".
  if (isSameDay(calendar, date, now)) {
    const long long hours = static_cast<long long>(seconds / 3600);
    return hours == 1 ? "1 hr" : std::to_string(hours) + " hrs";
  }
  if (isDayBefore(calendar, date, now)) return "Yesterday";
  auto dateDay = dayNumber(calendar, toUDate(date));
  auto nowDay = dayNumber(calendar, toUDate(now));
  // Days are counted by midnights passed, not by elapsed time. Two to six give "2 days" to "6
  // days", and from seven on the date is shown.
  const long long days = dateDay && nowDay ? static_cast<long long>(*nowDay) - *dateDay : 0;
  if (days > 6) return formattedDayAndMonth(calendar, date);
  return std::to_string(days) + " days";
}

std::string agoString(Date date, Date now, const icu::Calendar& calendar) {
  std::string text = shortString(date, now, calendar);
  if (text == "now") return "Just now";
  for (const char* unit : {"min", "hr", "hrs", "days"}) {
    // "2 hrs" becomes "2 hrs ago". "Yesterday" ends in none of the units and is returned
    // unchanged.
    if (text::endsWith(text, unit)) return text + " ago";
  }
  return text;
}

std::string sectionTitle(Date date, Date now, const icu::Calendar& calendar) {
  // Days alone decide here, so at 00:30 an entry from 23:50 stands under "Yesterday" although
  // shortString calls it "40 min".
  if (isSameDay(calendar, date, now)) return "Today";
  if (isDayBefore(calendar, date, now)) return "Yesterday";
  return "Earlier";
}

}  // namespace vesk::RelativeTime
