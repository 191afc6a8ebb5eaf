#pragma once
// Where the notices' window goes on the screen: in the free area's top right corner, or, where
// a window of the application shows there (the launcher's panel, the first-run window), in the
// free band beside, under or above those windows; the user types into them, so they are never
// covered. Pure; any thread.
#include <optional>
#include <vector>

#include <QRect>

namespace vesk {

// The window's place for `width` and the `wanted` height (it may be made as short as `least`,
// its notices scrolling) in `area`, `gap` clear of every rectangle of `kept`; nothing when no
// band beside, under or above them has that much room.
std::optional<QRect> noticePlace(const QRect& area, int width, int wanted, int least, const std::vector<QRect>& kept,
                                 int gap);

}  // namespace vesk
