#pragma once
// What the settings sidebar lists: the sections whose title contains the filter (spaces and
// tabs trimmed from its ends, case ignored; an empty filter lists all nine), which one
// Return picks, and the badge at the end of a row. Pure; any thread.
#include <optional>
#include <string>
#include <vector>

#include "settings/window/preferences_section.hpp"

namespace vesk {

std::vector<PreferencesSection> visibleSections(const std::string& filter);
// The first visible section, or nothing when the filter hides them all.
std::optional<PreferencesSection> firstMatch(const std::string& filter);
// AI Agents: the number of items awaiting review when above 0; Clipboard: "New".
std::optional<std::string> sidebarBadge(PreferencesSection section, int pendingReviewCount);

}  // namespace vesk
