#pragma once
// The desktop's icon theme: finds the first of a list of freedesktop icon names (or absolute
// image paths) that it can draw. Main thread only (it hands out Qt images).
#include <string>
#include <vector>

#include <QIcon>

namespace vesk {

class IconTheme {
 public:
  virtual ~IconTheme() = default;

  // A null icon when none of the names is known.
  virtual QIcon icon(const std::vector<std::string>& names) const = 0;
};

}  // namespace vesk
