#pragma once
// An icon theme holding only the icons a test gives it, by name.
#include <map>

#include "platform/icon_theme.hpp"

namespace vesk::testing {

class FakeIconTheme final : public IconTheme {
 public:
  QIcon icon(const std::vector<std::string>& names) const override {
    for (const auto& name : names) {
      auto found = icons.find(name);
      if (found != icons.end()) return found->second;
    }
    return {};
  }

  std::map<std::string, QIcon> icons;
};

}  // namespace vesk::testing
