#pragma once
// Text that came from files, scripts, processes and the bus, made fit to show to a person:
// what a terminal or a text layout would act on is shown as an escape instead, and long text is
// cut before anything lays it out, escapes it or sends it on. Pure; any thread.
#include <cstddef>
#include <string>
#include <string_view>

namespace vesk::text {

// Whether line feeds stay line breaks (text shown over lines: a window, a notification) or are
// shown as "\n" (one line on standard error).
enum class LineFeeds { kept, escaped };

// `text` with nothing in it that acts instead of showing. The one convention, the same on
// screen and on standard error:
//   - a line feed stays one, or is "\n" (see LineFeeds); with lines kept, CR LF is a line feed;
//   - tab is "\t", carriage return "\r";
//   - every other C0 control (U+0000 to U+001F), DEL and each byte that is not part of
//     well-formed UTF-8 is "\x" and two lowercase hex digits ("\x1b" for ESC, "\xff");
//   - C1 controls (U+0080 to U+009F) and the marks that reorder text around them (U+061C,
//     U+200E, U+200F, U+202A to U+202E, U+2066 to U+2069) are "\u" and four lowercase hex
//     digits ("\u202e"), so that no name can turn the words after it around.
// A backslash stays as it is. Everything else, valid UTF-8, comes back unchanged.
std::string escapedControls(std::string_view text, LineFeeds lineFeeds);

// The beginning of `text` to show in little room: its first `maxLines` lines and no more than
// `maxBytes` bytes, ending on a scalar boundary, with "…" where it was cut (counted in
// `maxBytes`). Reads no further into `text` than that, whatever its length.
std::string firstLines(std::string_view text, std::size_t maxLines, std::size_t maxBytes);

// `text` whole when it takes at most `maxBytes` bytes; else its beginning, ending on a scalar
// boundary, and " … (N more bytes not shown)", the whole at most `maxBytes` bytes, so that a
// text cut once is not cut again. For text that is kept whole as far as it reasonably can be
// (a line on standard error), where a script's output could otherwise be megabytes.
std::string cutSayingHowMuch(std::string_view text, std::size_t maxBytes);

}  // namespace vesk::text
