#pragma once
// One key hint at the right of the launcher's footer: a label and the key.
#include <string>

namespace vesk {

struct KeyHint {
  std::string label;  // "Actions"
  std::string key;    // "Ctrl+K", as keyText writes it

  // Two hints with the same label and key are the same hint.
  std::string identity() const { return label + key; }
  bool operator==(const KeyHint&) const = default;
};

}  // namespace vesk
