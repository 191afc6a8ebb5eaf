#pragma once
// The fixed content of the theme miniature: three result rows matching the query "fir", and
// the texts around them. Built once, on first use (thread-safe), and shared by every
// miniature; read-only.
#include <string>
#include <vector>

#include "content/theme.hpp"

namespace vesk {

struct SampleRow {
  std::string title;
  std::string detail;  // the subtitle, a path
  std::string kind;    // shown at the end of the row when shortcuts are hidden
  std::string symbol;  // symbol name of the icon
  ThemeColor tile;     // fill behind the icon
  int highlight = 0;   // leading characters of the title drawn as matched

  bool operator==(const SampleRow&) const = default;
};

const std::vector<SampleRow>& sampleRows();

namespace preview_text {
inline constexpr const char* query = "fir";
inline constexpr const char* resultCount = "3 results";
inline constexpr const char* sectionHeader = "Applications";
inline constexpr const char* detailTitle = "Firefox ESR";
inline constexpr const char* detailSubtitle = "Application \u00B7 /usr/share/applications";
inline constexpr const char* footerLeft = "Applications";
}  // namespace preview_text

// The footer's hints at the right: "Open Enter   Actions Ctrl+K".
std::string previewFooterRight();

// What the end of the row at `index` (0-based) reads: "Ctrl+1", "Ctrl+2", ... while the theme
// shows shortcuts, else the row's kind.
std::string trailingLabel(const Theme& theme, int index, const SampleRow& row);

}  // namespace vesk
