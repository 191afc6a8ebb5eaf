/*
 * Converts between seconds since 1970 and ISO 8601 text, and uses that text as the JSON form of a
 * date. Both directions go through a day number: writing splits the seconds into a day and a
 * remainder, then finds the calendar date, while parsing checks each part before doing the
 * reverse. No state is kept between calls.
 */
#include "foundation/date.hpp"

#include <chrono>
#include <cmath>
#include <cstdio>

#include "foundation/json_read.hpp"

namespace vesk {
namespace {

// Days since 1970-01-01 of a proleptic Gregorian date.
long long daysFromCivil(long long y, unsigned m, unsigned d) {
  // Years are counted from March, which puts the leap day last. For 1970-01-01 this gives year
  // 1969, era 4, year of era 369 and day of year 306, so 4 * 146097 + 135080 - 719468 = 0.
  y -= m <= 2;
  const long long era = (y >= 0 ? y : y - 399) / 400;
  const unsigned yoe = static_cast<unsigned>(y - era * 400);
  const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + static_cast<long long>(doe) - 719468;
}

struct Civil {
  long long year;
  unsigned month, day;
};

Civil civilFromDays(long long z) {
  z += 719468;
  const long long era = (z >= 0 ? z : z - 146096) / 146097;
  const unsigned doe = static_cast<unsigned>(z - era * 146097);
  // Takes out the leap days before dividing by 365. The last term keeps day 146096, the final day
  // of an era, in year 399 instead of 400.
  const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const long long y = static_cast<long long>(yoe) + era * 400;
  const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const unsigned mp = (5 * doy + 2) / 153;
  const unsigned d = doy - (153 * mp + 2) / 5 + 1;
  const unsigned m = mp + (mp < 10 ? 3 : -9);
  return {y + (m <= 2), m, d};
}

// Signs and spaces fail like any other non-digit, and `out` is written only on success.
bool readDigits(std::string_view text, std::size_t at, std::size_t count, int& out) {
  if (at + count > text.size()) return false;
  int value = 0;
  for (std::size_t i = at; i < at + count; ++i) {
    if (text[i] < '0' || text[i] > '9') return false;
    value = value * 10 + (text[i] - '0');
  }
  out = value;
  return true;
}

}  // namespace

Date Date::now() {
  using namespace std::chrono;
  return Date{duration<double>(system_clock::now().time_since_epoch()).count()};
}

std::string iso8601(const Date& date) {
  double whole = std::floor(date.secondsSince1970);
  if (!std::isfinite(whole)) whole = 0;
  long long seconds = static_cast<long long>(whole);
  // Rounds down to the earlier day, where plain division would round toward zero. Second -1 gives
  // day -1 and rest 86399, printed as 1969-12-31T23:59:59Z.
  long long days = seconds >= 0 ? seconds / 86400 : -((-seconds + 86399) / 86400);
  long long rest = seconds - days * 86400;
  Civil c = civilFromDays(days);
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%04lld-%02u-%02uT%02lld:%02lld:%02lldZ", c.year, c.month, c.day, rest / 3600,
                (rest / 60) % 60, rest % 60);
  return buffer;
}

std::optional<Date> parseISO8601(std::string_view text) {
  int year, month, day, hour, minute, second;
  // The shortest accepted form has 20 characters, so the fixed positions indexed below all exist.
  if (text.size() < 20) return std::nullopt;
  if (!readDigits(text, 0, 4, year) || text[4] != '-' || !readDigits(text, 5, 2, month) || text[7] != '-' ||
      !readDigits(text, 8, 2, day) || text[10] != 'T' || !readDigits(text, 11, 2, hour) || text[13] != ':' ||
      !readDigits(text, 14, 2, minute) || text[16] != ':' || !readDigits(text, 17, 2, second))
    return std::nullopt;
  // Second 60 is let through for leap seconds; the sum below carries it into the next minute.
  if (month < 1 || month > 12 || day < 1 || day > 31 || hour > 23 || minute > 59 || second > 60) return std::nullopt;
  static constexpr int kDaysInMonth[] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
  if (day > kDaysInMonth[month - 1] || (month == 2 && day == 29 && !leap)) return std::nullopt;
  long long offset = 0;
  std::string_view zone = text.substr(19);
  if (zone == "Z") {
    offset = 0;
  } else if (zone.size() == 6 && (zone[0] == '+' || zone[0] == '-') && zone[3] == ':') {
    int oh, om;
    if (!readDigits(zone, 1, 2, oh) || !readDigits(zone, 4, 2, om) || oh > 23 || om > 59) return std::nullopt;
    offset = (oh * 3600LL + om * 60LL) * (zone[0] == '+' ? 1 : -1);
  } else {
    return std::nullopt;
  }
  long long days = daysFromCivil(year, static_cast<unsigned>(month), static_cast<unsigned>(day));
  // Local time is ahead of UTC for a positive offset, so it is subtracted: 09:30:00+02:00 becomes
  // 07:30:00Z.
  long long seconds = days * 86400 + hour * 3600LL + minute * 60LL + second - offset;
  return Date{static_cast<double>(seconds)};
}

void to_json(nlohmann::json& j, const Date& date) { j = iso8601(date); }

void from_json(const nlohmann::json& j, Date& date) {
  if (!j.is_string()) throw DecodeError("Expected a date text.");
  auto parsed = parseISO8601(j.get_ref<const std::string&>());
  if (!parsed) throw DecodeError("The date \"" + j.get<std::string>() + "\" is not in the expected ISO 8601 form.");
  date = *parsed;
}

}  // namespace vesk
