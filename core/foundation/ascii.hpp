#pragma once
// Whether a text is all ASCII, eight bytes at a time: requests and files of many megabytes,
// and every candidate prepared for matching, are checked. Pure; any thread.
#include <cstdint>
#include <cstring>
#include <string_view>

namespace vesk::text {

inline bool isAscii(std::string_view text) {
  constexpr std::uint64_t kHighBits = 0x8080808080808080ULL;
  std::size_t at = 0;
  for (; at + 8 <= text.size(); at += 8) {
    std::uint64_t word;
    std::memcpy(&word, text.data() + at, sizeof word);
    if ((word & kHighBits) != 0) return false;
  }
  for (; at < text.size(); ++at)
    if (static_cast<unsigned char>(text[at]) >= 0x80) return false;
  return true;
}

}  // namespace vesk::text
