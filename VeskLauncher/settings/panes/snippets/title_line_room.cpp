/*
 * Splits the width in a fixed order: the badge turns compact first, then the pill shrinks or goes,
 * and the name takes what is left.
 */
#include "settings/panes/snippets/title_line_room.hpp"

#include <algorithm>

namespace vesk {

using namespace titleLine;

TitleLineRoom shareTitleLine(const TitleLineWidths& widths) {
  TitleLineRoom room;
  room.pill = widths.pill ? widths.pill->full : 0;
  auto nameRoom = [&] {
    int taken = 0;
    if (widths.badge) taken += kGap + (room.compactBadge ? widths.badge->compact : widths.badge->full);
    if (room.pill > 0) taken += kGap + kFlexible + kGap + room.pill;
    return std::max(0, widths.available - taken);
  };
  const int least = std::min(widths.name, widths.nameLeast);
  if (widths.badge && nameRoom() < widths.name) room.compactBadge = true;
  if (widths.pill && nameRoom() < least) {
    // With 200 available, no badge, a least of 100 and a pill of 120, the name has 64, so the pill
    // gives up 36 and becomes 84.
    room.pill = std::max(widths.pill->least, room.pill - (least - nameRoom()));
    if (nameRoom() < least) room.pill = 0;
  }
  room.name = nameRoom();
  return room;
}

}  // namespace vesk
