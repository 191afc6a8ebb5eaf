/*
 * Answers every question about a section from one table whose rows are indexed by the enum's
 * numeric value. The way back, from a raw value to a section, searches the same table, so both
 * directions agree.
 */
#include "settings/window/preferences_section.hpp"

namespace vesk {

namespace {

struct SectionInfo {
  std::string_view raw;
  std::string_view title;
  std::optional<std::string_view> subtitle;
  std::string_view symbol;
  bool ownHeader;
};

// The rows must stand in the order of the enum's cases, because the case's number is the index:
// agents is 7 and reads the eighth row. A case that is added or moved needs its row at the same
// place, and the array sizes must follow. The table is static, so the returned reference stays
// valid after the call.
const SectionInfo& info(PreferencesSection section) {
  static const std::array<SectionInfo, 9> table = {{
      {"general", "General", std::nullopt, "gearshape", false},
      {"search", "Search", "What the launcher finds", "magnifyingglass", false},
      {"webSearches", "Web Searches", std::nullopt, "globe", false},
      {"appearance", "Appearance", std::nullopt, "paintpalette", true},
      {"snippets", "Snippets", std::nullopt, "quote.opening", true},
      {"clipboard", "Clipboard", "History you can search with clip", "list.clipboard", false},
      {"workflows", "Workflows", std::nullopt, "point.3.connected.trianglepath.dotted", true},
      {"agents", "AI Agents", "Let AI agents build workflows and snippets", "sparkles", false},
      {"about", "About", std::nullopt, "info.circle", false},
  }};
  return table[static_cast<std::size_t>(section)];
}

}  // namespace

std::string_view rawValue(PreferencesSection section) { return info(section).raw; }

std::optional<PreferencesSection> preferencesSectionFromRaw(std::string_view raw) {
  for (PreferencesSection section : kAllPreferencesSections) {
    if (info(section).raw == raw) return section;
  }
  return std::nullopt;
}

std::string_view title(PreferencesSection section) { return info(section).title; }
std::optional<std::string_view> subtitle(PreferencesSection section) { return info(section).subtitle; }
std::string_view symbol(PreferencesSection section) { return info(section).symbol; }
bool drawsOwnHeader(PreferencesSection section) { return info(section).ownHeader; }

}  // namespace vesk
