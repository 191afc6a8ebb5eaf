#pragma once
// The texts of the Updates group: the footnote under it, the version row's label and its
// detail while an update is on offer. Pure; any thread.
#include <optional>
#include <string>

#include <unicode/calendar.h>

#include "foundation/date.hpp"
#include "platform/installation.hpp"

namespace vesk {

// A build without an update feed says where new versions come from for `installation`; else
// the last check, read as a past time in `calendar` from `now`; else the daily-check sentence.
std::string updatesFootnote(bool isConfigured, const Installation& installation, const std::optional<Date>& lastCheck,
                            Date now, const icu::Calendar& calendar);
// "Version " + the version.
std::string versionLabel(const std::string& version);
// "2.1 is available" while an update is offered; nothing otherwise.
std::optional<std::string> availableUpdateDetail(const std::optional<std::string>& availableVersion);

}  // namespace vesk
