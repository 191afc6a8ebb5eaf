#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace vesk {

// The non-empty pieces of `text` between user-perceived characters that are exactly a line
// feed. A CR LF pair is one character, so it does not split.
std::vector<std::string> clipboardLines(std::string_view text);

}  // namespace vesk
