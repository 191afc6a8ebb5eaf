#pragma once
// Whether an application is on an exclusion list of the clipboard or snippet settings. The
// default lists name password managers by the identifiers the settings files have always
// kept; the Linux password managers are mapped onto those, so the defaults protect them
// too. Any thread.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vesk {

// The default-list identifier that stands for the application `bundleID` (a desktop-file
// id, with or without ".desktop"), or nothing when none does.
std::optional<std::string_view> excludedIDAlias(std::string_view bundleID);

// True when `bundleID` or the identifier that stands for it is listed. Identifiers compare
// exactly, a trailing ".desktop" on either side aside.
bool isExcludedApplication(std::string_view bundleID, const std::vector<std::string>& excludedBundleIDs);

}  // namespace vesk
