#pragma once
// Folding a candidate into what match() reads: one folded character per user-perceived
// character, its one-byte forms, the word starts and the coarse character set. The result
// lies in scratch space of the calling thread, valid until that thread prepares again; the
// MatchText constructor and MatchCatalog copy it to where it is kept.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/text.hpp"

namespace vesk {
struct MatchView;
}

namespace vesk::matching {

struct PreparedText {
  std::string bytes;
  std::vector<text::Char> chars;  // written out only when not isAscii
  std::vector<std::uint32_t> wordStarts;
  std::uint64_t charSet = 0;
  bool isAscii = true;  // every folded character is ASCII, so `bytes` holds them exactly
};

const PreparedText& prepare(std::string_view candidate);

constexpr char foldAscii(char byte) { return byte >= 'A' && byte <= 'Z' ? static_cast<char>(byte + 32) : byte; }

// Bit i set for each word start `from` + i below `from` + 64.
std::uint64_t startMaskOf(std::span<const std::uint32_t> wordStarts, std::uint32_t from = 0);

// What match() reads of a prepared text; valid as long as `prepared` is.
MatchView viewOf(const PreparedText& prepared);

// The one-byte form of a folded character (see fuzzy_matcher.hpp).
constexpr char byteOf(text::Char c) { return static_cast<char>(c < 0x80 ? c : 0x80 | (c & 0x7F)); }

// The ASCII character that a character holding `scalar` may fold to because of it, or 0 when
// none: a character folds to an ASCII one only through a scalar whose case folding, fully
// decomposed, has that ASCII character before anything but nonspacing marks. Any thread.
char asciiLead(char32_t scalar);
// A coarse set of characters in 64 bits: a query whose set is not inside a text's set
// cannot match it. a-z and 0-9 get a bit each, every other character shares the rest by hash.
constexpr std::uint64_t charBit(text::Char c) {
  if (c >= U'a' && c <= U'z') return std::uint64_t{1} << (c - U'a');
  if (c >= U'0' && c <= U'9') return std::uint64_t{1} << (26 + c - U'0');
  return std::uint64_t{1} << (36 + (c * 2654435761u >> 16) % 28);
}

}  // namespace vesk::matching
