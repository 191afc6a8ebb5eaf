#pragma once
// Where the notices' window goes on the screen: in the free area's top right corner, or, where
// something of the application shows there (its windows, or the controls and text of an
// ordinary window that leaves no room beside it), in the topmost free place beside, above or
// under those, right-most first. Pure; any thread.
#include <functional>
#include <optional>
#include <vector>

#include <QRect>

namespace vesk {

struct NoticeSize {
  int width = 0;                           // where a place has the room
  int leastWidth = 0;                      // the narrowest it is made in a narrower place
  std::function<int(int width)> heightAt;  // what its notices want, whole, at a width
  int leastHeight = 0;                     // the shortest it is made, its notices scrolling
};

// The window's place in `area`, `gap` clear of every rectangle of `kept`: the topmost, then
// right-most, that shows every notice whole, the window as wide as it may be; else the tallest;
// nothing when no place has the least room.
std::optional<QRect> noticePlace(const QRect& area, const NoticeSize& size, const std::vector<QRect>& kept, int gap);

}  // namespace vesk
