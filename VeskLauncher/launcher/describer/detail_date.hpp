#pragma once
// Dates in the detail pane's "Modified" and "Created" rows: medium relative date and short
// time in the user's locale ("Today at 09:30", "3 Mar 2025, 14:05"). Main thread only.
#include <string>

#include "foundation/date.hpp"

namespace vesk {

std::string detailDateText(Date date);

}  // namespace vesk
