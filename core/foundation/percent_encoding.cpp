/*
 * Checks the whole text before encoding it byte by byte, so a scalar beyond ASCII becomes several
 * escapes: "é" gives "%C3%A9".
 */
#include "foundation/percent_encoding.hpp"

#include "foundation/text.hpp"

namespace vesk {

std::optional<std::string> percentEncoded(std::string_view text, std::string_view kept) {
  if (!text::isValidUTF8(text)) return std::nullopt;
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  out.reserve(text.size());
  for (unsigned char c : text) {
    // The bound of 0x80 holds for `kept` too: a character beyond ASCII listed there is still
    // encoded.
    bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                 (c < 0x80 && kept.find(static_cast<char>(c)) != std::string_view::npos);
    if (plain) {
      out.push_back(static_cast<char>(c));
    } else {
      out.push_back('%');
      out.push_back(kHex[c >> 4]);
      out.push_back(kHex[c & 0x0F]);
    }
  }
  return out;
}

}  // namespace vesk
