#include "ui/notice_placement.hpp"

#include <algorithm>
#include <functional>
#include <map>

namespace vesk {

namespace {

void sortUnique(std::vector<int>& values, bool descending) {
  if (descending) {
    std::sort(values.begin(), values.end(), std::greater<>());
  } else {
    std::sort(values.begin(), values.end());
  }
  values.erase(std::unique(values.begin(), values.end()), values.end());
}

}  // namespace

std::optional<QRect> noticePlace(const QRect& area, const NoticeSize& size, const std::vector<QRect>& kept, int gap) {
  std::vector<QRect> taken;
  for (const QRect& rect : kept) {
    const QRect clear = rect.adjusted(-gap, -gap, gap, gap) & area;
    if (!clear.isEmpty()) taken.push_back(clear);
  }
  // A place worth trying has its top at the area's or just under a rectangle, and its right
  // edge at the area's or just left of one; its left edge at the area's, just right of a
  // rectangle, or where its width says.
  std::vector<int> tops{area.top()}, rights{area.right()};
  for (const QRect& rect : taken) {
    if (rect.bottom() < area.bottom()) tops.push_back(rect.bottom() + 1);
    if (rect.left() > area.left()) rights.push_back(rect.left() - 1);
  }
  sortUnique(tops, false);
  sortUnique(rights, true);
  // The free height from `top` down in the columns `left` to `right`.
  const auto room = [&](int left, int right, int top) {
    int bottom = area.bottom() + 1;
    for (const QRect& rect : taken) {
      if (rect.right() < left || rect.left() > right || rect.bottom() < top) continue;
      bottom = std::min(bottom, std::max(rect.top(), top));
    }
    return bottom - top;
  };
  std::map<int, int> wantedAt;  // measured once a width
  const auto wanted = [&](int width) {
    auto [at, isNew] = wantedAt.try_emplace(width, 0);
    if (isNew) at->second = size.heightAt(width);
    return at->second;
  };

  std::optional<QRect> tallest;
  for (const int top : tops) {
    if (area.bottom() + 1 - top < size.leastHeight) break;
    for (const int right : rights) {
      // A wider window has no more room under it than the narrowest.
      if (right + 1 - size.leastWidth < area.left() || room(right + 1 - size.leastWidth, right, top) < size.leastHeight)
        continue;
      std::vector<int> widths{std::min(size.width, right + 1 - area.left())};
      for (const QRect& rect : taken)
        if (rect.right() < right && right - rect.right() < size.width) widths.push_back(right - rect.right());
      sortUnique(widths, true);
      for (const int width : widths) {
        if (width < size.leastWidth) break;
        const int left = right + 1 - width;
        const int height = room(left, right, top);
        if (height < size.leastHeight) continue;
        const QRect place(left, top, width, std::min(wanted(width), height));
        if (wanted(width) <= height) return place;
        if (!tallest || place.height() > tallest->height()) tallest = place;
      }
    }
  }
  return tallest;
}

}  // namespace vesk
