/*
 * Matches the filter against the titles in the sidebar's order, so the front of the list is the
 * topmost visible row, the one firstMatch() returns.
 */
#include "settings/window/sidebar_sections.hpp"

#include <QString>

namespace vesk {

std::vector<PreferencesSection> visibleSections(const std::string& filter) {
  const auto first = filter.find_first_not_of(" \t");
  std::vector<PreferencesSection> out;
  // Covers the empty and the blank filter, and must come before substr(), which throws when given
  // npos as its start.
  if (first == std::string::npos) return {kAllPreferencesSections.begin(), kAllPreferencesSections.end()};
  // For " ip " first is 1 and the last kept position 2, so the length is 2 and "ip" finds Snippets
  // and Clipboard. Spaces inside the filter stay and must match.
  const QString wanted = QString::fromStdString(filter.substr(first, filter.find_last_not_of(" \t") - first + 1));
  for (PreferencesSection section : kAllPreferencesSections) {
    const std::string_view name = title(section);
    if (QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size())).contains(wanted, Qt::CaseInsensitive)) {
      out.push_back(section);
    }
  }
  return out;
}

std::optional<PreferencesSection> firstMatch(const std::string& filter) {
  const auto sections = visibleSections(filter);
  if (sections.empty()) return std::nullopt;
  return sections.front();
}

std::optional<std::string> sidebarBadge(PreferencesSection section, int pendingReviewCount) {
  if (section == PreferencesSection::agents && pendingReviewCount > 0) return std::to_string(pendingReviewCount);
  if (section == PreferencesSection::clipboard) return "New";
  return std::nullopt;
}

}  // namespace vesk
