#pragma once
#include <array>
#include <optional>
#include <string_view>

namespace vesk {

// What a clipboard entry holds. Stored in files as the case name.
enum class ClipboardKind {
  text,
  link,
  colour,
  code,
  image,
};

inline constexpr std::array<ClipboardKind, 5> kAllClipboardKinds = {
    ClipboardKind::text, ClipboardKind::link, ClipboardKind::colour, ClipboardKind::code, ClipboardKind::image,
};

std::string_view rawValue(ClipboardKind kind);
std::optional<ClipboardKind> clipboardKindFromRawValue(std::string_view text);

// "Text", "Link", "Colour", "Code", "Image".
std::string_view title(ClipboardKind kind);
// The name of the symbol image shown beside entries of the kind.
std::string_view symbolName(ClipboardKind kind);
// True for the kinds that detection finds beyond plain text: link, colour and code.
bool isDetectedFormat(ClipboardKind kind);

// Classifies copied text as a link, a colour, code or plain text (never an image).
ClipboardKind detectClipboardKind(std::string_view text);

}  // namespace vesk
