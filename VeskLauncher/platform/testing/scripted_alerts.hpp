#pragma once
// Alerts that nobody sees: each confirmation is answered with `answer`, and every alert and
// beep is written down.
#include <vector>

#include "platform/alerts.hpp"

namespace vesk::testing {

class ScriptedAlerts final : public Alerts {
 public:
  struct Shown {
    AlertText text;
    std::vector<std::string> buttons;
    bool operator==(const Shown&) const = default;
  };

  bool confirm(const AlertText& text, const std::string& confirmButton, const std::string& cancelButton) override {
    shown.push_back(Shown{text, {confirmButton, cancelButton}});
    return answer;
  }
  void inform(const AlertText& text) override { shown.push_back(Shown{text, {"OK"}}); }
  void beep() override { ++beeps; }

  bool answer = true;
  std::vector<Shown> shown;
  int beeps = 0;
};

}  // namespace vesk::testing
