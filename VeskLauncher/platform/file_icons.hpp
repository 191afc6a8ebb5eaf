#pragma once
// The picture of a file, for a window that shows files without knowing where icons come
// from; the launcher's icon provider answers it, cached with the launcher's pictures. Main
// thread only.
#include <string>

#include "platform/launcher_icon.hpp"

namespace vesk {

class FileIcons {
 public:
  virtual ~FileIcons() = default;
  // The icon of the file at the absolute `path` at `size` points: an image file's picture,
  // else its type's themed icon.
  virtual LauncherIcon fileIcon(const std::string& path, double size) = 0;
};

}  // namespace vesk
