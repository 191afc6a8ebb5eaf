#pragma once
// The icon theme Qt reads from the desktop settings (QIcon::fromTheme); absolute paths are
// loaded as image files.
#include "platform/icon_theme.hpp"

namespace vesk {

class QtIconTheme final : public IconTheme {
 public:
  QIcon icon(const std::vector<std::string>& names) const override;
};

}  // namespace vesk
