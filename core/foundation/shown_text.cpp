#include "foundation/shown_text.hpp"

#include <cstdint>

namespace vesk::text {

namespace {

constexpr std::string_view kEllipsis = "\u2026";

bool isContinuation(unsigned char byte) { return (byte & 0xC0) == 0x80; }

// The length of the well-formed UTF-8 sequence at the start of `text` (1 to 4) and its
// scalar, or a length of 0 where the bytes there are not one (overlong forms, surrogates and
// scalars past U+10FFFF included).
struct Decoded {
  std::size_t length = 0;
  char32_t scalar = 0;
};

Decoded decode(std::string_view text) {
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
  const unsigned char lead = byte(0);
  if (lead < 0x80) return {1, lead};
  std::size_t length = 0;
  char32_t scalar = 0;
  unsigned char low = 0x80, high = 0xBF;  // the range of the byte after the lead
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2, scalar = lead & 0x1F;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3, scalar = lead & 0x0F;
    if (lead == 0xE0) low = 0xA0;
    if (lead == 0xED) high = 0x9F;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4, scalar = lead & 0x07;
    if (lead == 0xF0) low = 0x90;
    if (lead == 0xF4) high = 0x8F;
  } else {
    return {};
  }
  if (text.size() < length || byte(1) < low || byte(1) > high) return {};
  for (std::size_t i = 1; i < length; ++i) {
    if (!isContinuation(byte(i))) return {};
    scalar = (scalar << 6) | (byte(i) & 0x3F);
  }
  return {length, scalar};
}

bool reordersText(char32_t scalar) {
  return scalar == 0x061C || scalar == 0x200E || scalar == 0x200F || (scalar >= 0x202A && scalar <= 0x202E) ||
         (scalar >= 0x2066 && scalar <= 0x2069);
}

void appendHex(std::string& out, std::uint32_t value, int digits) {
  constexpr char kDigits[] = "0123456789abcdef";
  for (int shift = (digits - 1) * 4; shift >= 0; shift -= 4) out += kDigits[(value >> shift) & 0xF];
}

// Where to end a beginning of `text` that may take `maxBytes` bytes: there, or up to three
// bytes before, so that the scalar it would split is left out whole.
std::size_t scalarBoundaryAtOrBefore(std::string_view text, std::size_t maxBytes) {
  if (maxBytes >= text.size()) return text.size();
  std::size_t end = maxBytes;
  for (int back = 0; back < 3 && end > 0 && isContinuation(static_cast<unsigned char>(text[end])); ++back) --end;
  return isContinuation(static_cast<unsigned char>(text[end])) ? maxBytes : end;
}

}  // namespace

std::string escapedControls(std::string_view text, LineFeeds lineFeeds) {
  std::string out;
  out.reserve(text.size());
  std::size_t at = 0;
  while (at < text.size()) {
    const unsigned char byte = static_cast<unsigned char>(text[at]);
    if (byte >= 0x20 && byte < 0x7F) {
      // Plain ASCII, the usual case, goes over in runs.
      std::size_t end = at + 1;
      while (end < text.size() && static_cast<unsigned char>(text[end]) >= 0x20 &&
             static_cast<unsigned char>(text[end]) < 0x7F)
        ++end;
      out.append(text.substr(at, end - at));
      at = end;
      continue;
    }
    const Decoded one = decode(text.substr(at));
    if (one.length == 0) {
      out += "\\x";
      appendHex(out, byte, 2);
      ++at;
      continue;
    }
    const char32_t scalar = one.scalar;
    if (scalar == '\n' || (scalar == '\r' && lineFeeds == LineFeeds::kept && text.substr(at, 2) == "\r\n")) {
      const std::size_t length = scalar == '\r' ? 2 : 1;
      out += lineFeeds == LineFeeds::kept ? "\n" : "\\n";
      at += length;
      continue;
    }
    if (scalar == '\t') {
      out += "\\t";
    } else if (scalar == '\r') {
      out += "\\r";
    } else if (scalar < 0x20 || scalar == 0x7F) {
      out += "\\x";
      appendHex(out, scalar, 2);
    } else if ((scalar >= 0x80 && scalar <= 0x9F) || reordersText(scalar)) {
      out += "\\u";
      appendHex(out, scalar, 4);
    } else {
      out.append(text.substr(at, one.length));
    }
    at += one.length;
  }
  return out;
}

std::string firstLines(std::string_view text, std::size_t maxLines, std::size_t maxBytes) {
  // Only the part that could be shown is read.
  const std::string_view room = text.substr(0, maxBytes);
  std::size_t end = text.size();
  std::size_t lines = 1;
  for (std::size_t at = room.find('\n'); at != std::string_view::npos; at = room.find('\n', at + 1)) {
    if (lines == maxLines) {
      if (at + 1 < text.size()) end = at;
      break;
    }
    ++lines;
  }
  if (end == text.size() && text.size() <= maxBytes) return std::string(text);
  if (end > maxBytes - std::min(maxBytes, kEllipsis.size()))
    end = scalarBoundaryAtOrBefore(text, maxBytes - std::min(maxBytes, kEllipsis.size()));
  // "…" ends the last line shown, not a line of its own.
  while (end > 0 && (text[end - 1] == '\n' || text[end - 1] == '\r')) --end;
  return std::string(text.substr(0, end)) + std::string(kEllipsis);
}

std::string cutSayingHowMuch(std::string_view text, std::size_t maxBytes) {
  if (text.size() <= maxBytes) return std::string(text);
  const auto note = [](std::size_t rest) { return " \u2026 (" + std::to_string(rest) + " more bytes not shown)"; };
  // The note for the whole text is at least as long as the one for what is left out.
  const std::size_t longestNote = note(text.size()).size();
  const std::size_t keep = scalarBoundaryAtOrBefore(text, maxBytes - std::min(maxBytes, longestNote));
  return std::string(text.substr(0, keep)) + note(text.size() - keep);
}

}  // namespace vesk::text
