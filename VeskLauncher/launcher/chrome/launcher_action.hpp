#pragma once
// One entry of a result's action list ("Open", "Copy Path", ...). A value; `perform` runs on
// the main thread when the entry is chosen.
#include <functional>
#include <optional>
#include <string>

namespace vesk {

struct LauncherAction {
  std::string id;  // unique within one list; the list scrolls to entries by it
  std::string title;
  std::string symbol;                   // symbol name drawn before the title
  std::optional<std::string> shortcut;  // the keys at the right ("Ctrl+Enter")
  std::function<void()> perform;
};

}  // namespace vesk
