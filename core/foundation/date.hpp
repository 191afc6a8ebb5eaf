#pragma once
// Points in time as the data files keep them: seconds since 1970 in memory, ISO 8601
// whole-second UTC texts ("2025-03-01T09:30:00Z") on disk.
#include <compare>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace vesk {

struct Date {
  double secondsSince1970 = 0;

  static Date now();
  static Date fromSeconds(double seconds) { return Date{seconds}; }
  Date adding(double seconds) const { return Date{secondsSince1970 + seconds}; }
  double secondsSince(const Date& earlier) const { return secondsSince1970 - earlier.secondsSince1970; }
  auto operator<=>(const Date&) const = default;
};

// "YYYY-MM-DDTHH:MM:SSZ", fractional seconds dropped (rounded down).
std::string iso8601(const Date& date);
// Reads exactly that form, or an offset "+HH:MM"/"-HH:MM" instead of "Z"; no fractional seconds.
std::optional<Date> parseISO8601(std::string_view text);

void to_json(nlohmann::json& j, const Date& date);
void from_json(const nlohmann::json& j, Date& date);  // throws DecodeError for anything else

}  // namespace vesk
