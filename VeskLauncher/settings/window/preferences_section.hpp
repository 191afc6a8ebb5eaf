#pragma once
// The nine sections of the settings window, in the sidebar's order, with their titles,
// subtitles and symbols. Raw values are the case names; a section is made only from one of
// them, spelled exactly. Pure; any thread.
#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace vesk {

enum class PreferencesSection {
  general,
  search,
  webSearches,
  appearance,
  snippets,
  clipboard,
  workflows,
  agents,
  about
};

inline constexpr std::array<PreferencesSection, 9> kAllPreferencesSections = {
    PreferencesSection::general,    PreferencesSection::search,   PreferencesSection::webSearches,
    PreferencesSection::appearance, PreferencesSection::snippets, PreferencesSection::clipboard,
    PreferencesSection::workflows,  PreferencesSection::agents,   PreferencesSection::about,
};

std::string_view rawValue(PreferencesSection section);
std::optional<PreferencesSection> preferencesSectionFromRaw(std::string_view raw);
std::string_view title(PreferencesSection section);
std::optional<std::string_view> subtitle(PreferencesSection section);
// The system-symbol name of the sidebar row.
std::string_view symbol(PreferencesSection section);
// Appearance, Snippets and Workflows draw a header of their own; the window draws none.
bool drawsOwnHeader(PreferencesSection section);

}  // namespace vesk
