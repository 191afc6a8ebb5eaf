#pragma once
// Where the notices' window goes on the screen: in the free area's top right corner, or, where
// a window of the application shows there (the launcher's panel, the first-run window), in the
// free band beside, above or under those windows; the user types into them, so they are never
// covered. Pure; any thread.
#include <functional>
#include <optional>
#include <vector>

#include <QRect>

namespace vesk {

struct NoticeSize {
  int width = 0;                           // where a band has the room
  int leastWidth = 0;                      // the narrowest it is made in a narrower band
  std::function<int(int width)> heightAt;  // what its notices want, whole, at a width
  int leastHeight = 0;                     // the shortest it is made, its notices scrolling
};

// The window's place in `area`, `gap` clear of every rectangle of `kept`; nothing when no band
// beside, above or under them has the least room.
std::optional<QRect> noticePlace(const QRect& area, const NoticeSize& size, const std::vector<QRect>& kept, int gap);

}  // namespace vesk
