#pragma once
// How the first line of a snippet row shares its width: the name comes first, and the review
// badge and the trigger pill after it yield to it. Pure; any thread.
#include <optional>

namespace vesk {

namespace titleLine {
inline constexpr int kGap = 6;       // between the items
inline constexpr int kFlexible = 4;  // the least free space before the pill
}  // namespace titleLine

// The widths the items would take, in points.
struct TitleLineWidths {
  int available = 0;
  int name = 0;       // the whole name
  int nameLeast = 0;  // what the name keeps, where it has that much, before the pill yields
  struct Badge {
    int full = 0;
    int compact = 0;  // the symbol alone
  };
  std::optional<Badge> badge;
  struct Pill {
    int full = 0;
    int least = 0;  // its first characters and "…"
  };
  std::optional<Pill> pill;
};

// What each item gets. The badge goes compact while the whole name does not fit; the pill is
// cut down to its least width, and then left out, only while the name would have less than
// its least width. The name gets the rest (elided where that is less than its whole width,
// more than it needs where the line has room to spare).
struct TitleLineRoom {
  int name = 0;
  bool compactBadge = false;
  int pill = 0;  // 0: no pill shown
  bool operator==(const TitleLineRoom&) const = default;
};
TitleLineRoom shareTitleLine(const TitleLineWidths& widths);

}  // namespace vesk
