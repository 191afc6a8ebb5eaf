#pragma once
// A colour picker that nobody sees: it writes each request down and returns `chosen`
// (nothing: the user cancelled).
#include <vector>

#include "platform/color_picker.hpp"

namespace vesk::testing {

class ScriptedColorPicker final : public ColorPicker {
 public:
  struct Request {
    QColor initial;
    std::string title;
  };

  std::optional<QColor> choose(const QColor& initial, const std::string& title) override {
    requests.push_back({initial, title});
    return chosen;
  }

  std::optional<QColor> chosen;
  std::vector<Request> requests;
};

}  // namespace vesk::testing
