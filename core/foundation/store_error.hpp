#pragma once
#include <string>

namespace vesk {

struct StoreError {
  enum class Kind { decoding, unreadable, encoding, folder, write };
  Kind kind;
  std::string message;
  bool operator==(const StoreError&) const = default;
};

}  // namespace vesk
