#pragma once
#include <string>

namespace vesk {
// A new random (version 4) UUID in its canonical upper-case 36-character form.
std::string newUUID();
}  // namespace vesk
