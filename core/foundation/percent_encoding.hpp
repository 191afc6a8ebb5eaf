#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace vesk {

// Percent-encodes every byte of `text` except ASCII letters, digits and the characters of
// `kept`, with upper-case hexadecimal digits. Nothing for text that is not valid UTF-8.
std::optional<std::string> percentEncoded(std::string_view text, std::string_view kept);

}  // namespace vesk
