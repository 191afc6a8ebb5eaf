#pragma once
// Short relative dates for clipboard entries ("now", "5 min", "2 hrs", "Yesterday",
// "3 days", "3 Mar") and the titles of the sections they are listed under. Day arithmetic
// uses the calendar given (and its time zone); callers pass the user's current calendar.
#include <string>

#include <unicode/calendar.h>

#include "foundation/date.hpp"

namespace vesk::RelativeTime {

std::string shortString(Date date, Date now, const icu::Calendar& calendar);
// The short string read as a past time: "Just now", "5 min ago", "Yesterday", "3 Mar".
std::string agoString(Date date, Date now, const icu::Calendar& calendar);
// "Today", "Yesterday" or "Earlier" (also for days after `now`).
std::string sectionTitle(Date date, Date now, const icu::Calendar& calendar);

}  // namespace vesk::RelativeTime
