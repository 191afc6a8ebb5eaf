/*
 * Checks the age labels of clipboard entries and the section headings they are grouped under. Each
 * check passes a date, a current moment and a calendar, and the calendar's time zone decides where
 * one day ends and the next begins. Dates older than a few days are written out in ICU's default
 * locale, so the fixture sets that for each test and puts it back afterwards.
 */
#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <string>

#include <unicode/calendar.h>
#include <unicode/locid.h>
#include <unicode/timezone.h>

#include "content/relative_time.hpp"
#include "foundation/date.hpp"

namespace vesk {
namespace {

// A string that does not parse is reported but does not stop the test; the default date stands in,
// so an empty optional is never read.
Date at(const char* iso) {
  auto date = parseISO8601(iso);
  EXPECT_TRUE(date.has_value()) << iso;
  return date.value_or(Date{});
}

// createInstance adopts the time zone, so the raw pointer must not be deleted here; the caller
// owns the calendar. The status has to start as U_ZERO_ERROR, because ICU calls do nothing when
// handed a failed one.
std::unique_ptr<icu::Calendar> calendarIn(const char* zone) {
  UErrorCode status = U_ZERO_ERROR;
  std::unique_ptr<icu::Calendar> calendar(
      icu::Calendar::createInstance(icu::TimeZone::createTimeZone(zone), icu::Locale("en_GB"), status));
  EXPECT_TRUE(U_SUCCESS(status));
  return calendar;
}

// Dates are formatted in the default locale; the tests pin it to English.
class RelativeTimeTest : public ::testing::Test {
 protected:
  // The default locale belongs to the whole process, so the old one is saved before the change and
  // restored in TearDown; otherwise later tests would run under en_GB.
  void SetUp() override {
    saved_ = icu::Locale::getDefault();
    UErrorCode status = U_ZERO_ERROR;
    icu::Locale::setDefault(icu::Locale("en_GB"), status);
  }
  void TearDown() override {
    UErrorCode status = U_ZERO_ERROR;
    icu::Locale::setDefault(saved_, status);
  }

  std::unique_ptr<icu::Calendar> berlin_ = calendarIn("Europe/Berlin");

 private:
  icu::Locale saved_;
};

struct Case {
  const char* date;
  std::string shortText, agoText, section;
};

TEST_F(RelativeTimeTest, GrowingAgeInOneTimeZone) {
  const char* now = "2025-03-12T14:00:00+01:00";
  // Units round down: 59 s is "now", 60 s "1 min", 7199 s still "1 hr". From midnight on, hours
  // are shown (14 hrs); one second earlier is "Yesterday". Six calendar days is the last count,
  // and seven gives the date. A future date reads "now", but its heading follows its day, so
  // tomorrow falls under "Earlier".
  const Case cases[] = {
      {"2025-03-12T14:00:10+01:00", "now", "Just now", "Today"},  // in the future
      {"2025-03-13T09:00:00+01:00", "now", "Just now", "Earlier"},
      {"2025-03-12T13:59:01+01:00", "now", "Just now", "Today"},
      {"2025-03-12T13:59:00+01:00", "1 min", "1 min ago", "Today"},
      {"2025-03-12T13:00:01+01:00", "59 min", "59 min ago", "Today"},
      {"2025-03-12T13:00:00+01:00", "1 hr", "1 hr ago", "Today"},
      {"2025-03-12T12:00:01+01:00", "1 hr", "1 hr ago", "Today"},
      {"2025-03-12T12:00:00+01:00", "2 hrs", "2 hrs ago", "Today"},
      {"2025-03-12T00:00:00+01:00", "14 hrs", "14 hrs ago", "Today"},
      {"2025-03-11T23:59:59+01:00", "Yesterday", "Yesterday", "Yesterday"},
      {"2025-03-11T00:00:00+01:00", "Yesterday", "Yesterday", "Yesterday"},
      {"2025-03-10T23:59:59+01:00", "2 days", "2 days ago", "Earlier"},
      {"2025-03-06T00:00:00+01:00", "6 days", "6 days ago", "Earlier"},
      {"2025-03-05T23:59:59+01:00", "5 Mar", "5 Mar", "Earlier"},
      {"2025-03-04T23:30:00Z", "5 Mar", "5 Mar", "Earlier"},  // formatted in the calendar's zone
      {"2024-12-31T12:00:00+01:00", "31 Dec", "31 Dec", "Earlier"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(RelativeTime::shortString(at(c.date), at(now), *berlin_), c.shortText) << c.date;
    EXPECT_EQ(RelativeTime::agoString(at(c.date), at(now), *berlin_), c.agoText) << c.date;
    EXPECT_EQ(RelativeTime::sectionTitle(at(c.date), at(now), *berlin_), c.section) << c.date;
  }
}

TEST_F(RelativeTimeTest, MinutesComeBeforeCalendarDays) {
  // 15 minutes that cross midnight: the label goes by elapsed time while it is under an hour, the
  // heading by calendar day alone.
  const Date now = at("2025-03-12T00:10:00+01:00");
  const Date before = at("2025-03-11T23:55:00+01:00");
  EXPECT_EQ(RelativeTime::shortString(before, now, *berlin_), "15 min");
  EXPECT_EQ(RelativeTime::agoString(before, now, *berlin_), "15 min ago");
  EXPECT_EQ(RelativeTime::sectionTitle(before, now, *berlin_), "Yesterday");
}

TEST_F(RelativeTimeTest, DaysAreCalendarDaysOfTheCalendarsZone) {
  // The same two moments: past midnight in Berlin, still the same day in UTC.
  const Date now = at("2025-03-11T23:10:00Z");
  // In Berlin the moments are 22:00 and 00:10 the next day, so a day has passed; in UTC it is 2 h
  // 10 min within one day.
  const Date earlier = at("2025-03-11T21:00:00Z");
  auto utc = calendarIn("UTC");
  EXPECT_EQ(RelativeTime::shortString(earlier, now, *berlin_), "Yesterday");
  EXPECT_EQ(RelativeTime::sectionTitle(earlier, now, *berlin_), "Yesterday");
  EXPECT_EQ(RelativeTime::shortString(earlier, now, *utc), "2 hrs");
  EXPECT_EQ(RelativeTime::sectionTitle(earlier, now, *utc), "Today");

  // Across the spring change seven calendar days hold one hour less than 7 × 24 hours.
  const Date spring = at("2025-04-05T12:00:00+02:00");
  // Only 167 hours lie between these, which divided by 24 would give 6 days; counting calendar
  // days gives 7 and therefore the date.
  EXPECT_EQ(RelativeTime::shortString(at("2025-03-29T12:00:00+01:00"), spring, *berlin_), "29 Mar");
  EXPECT_EQ(RelativeTime::shortString(at("2025-03-30T12:00:00+02:00"), spring, *berlin_), "6 days");
  // The 23-hour day itself: 22 hours ago is still the same day.
  EXPECT_EQ(RelativeTime::shortString(at("2025-03-30T00:30:00+01:00"), at("2025-03-30T23:30:00+02:00"), *berlin_),
            "22 hrs");
}

// Either argument may be NaN, and the age is then NaN too. It has to be caught before any
// conversion to a whole number, which C++ leaves undefined for NaN.
TEST_F(RelativeTimeTest, NotANumberIsNow) {
  const Date nan{std::numeric_limits<double>::quiet_NaN()};
  EXPECT_EQ(RelativeTime::shortString(nan, at("2025-03-12T14:00:00Z"), *berlin_), "now");
  EXPECT_EQ(RelativeTime::agoString(at("2025-03-12T14:00:00Z"), nan, *berlin_), "Just now");
}

}  // namespace
}  // namespace vesk
