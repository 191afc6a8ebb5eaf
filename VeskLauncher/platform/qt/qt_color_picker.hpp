#pragma once
// The colour picker as Qt's own colour dialog (not the desktop's), with its alpha channel
// shown. Main thread only.
#include "platform/color_picker.hpp"

namespace vesk {

class QtColorPicker final : public ColorPicker {
 public:
  std::optional<QColor> choose(const QColor& initial, const std::string& title) override;
};

}  // namespace vesk
