#pragma once
// Reads the CLIPBOARD selection's text, or its bytes in a format asked for, through a
// connection to the X server of its own, incremental (INCR) transfers included, keeping no
// more than a given number of bytes: a copy of any size costs no more memory than that. It waits for the owner, so it
// runs off the main thread (any thread; one call per thread at a time).
#include <chrono>
#include <cstddef>
#include <optional>
#include <stop_token>
#include <string>
#include <vector>

namespace vesk::x11 {

// The text offered (UTF8_STRING or text/plain;charset=utf-8, else Latin-1 STRING; only a
// format the owner lists in TARGETS, when it answers that), its first `maxBytes` bytes at most,
// never ending inside a character. Nothing when there is no text, the owner lets `patience`
// pass at any step, `stop` is requested or the X server cannot be reached. The rest of a
// longer transfer is taken and dropped, so the owner finishes as it expects.
std::optional<std::string> readClipboardText(std::size_t maxBytes, std::chrono::milliseconds patience,
                                             std::stop_token stop);

// One format of the selection and its bytes: one byte more than the `maxBytes` asked for
// means that there were more, and the rest was dropped.
struct SelectionBytes {
  std::string format;
  std::string bytes;
};

// The first of `formats` (target names, in the order wanted) that the owner lists in TARGETS
// and sends; when it does not answer TARGETS, the first of them alone is asked for. Nothing
// as readClipboardText says.
std::optional<SelectionBytes> readClipboardFormat(const std::vector<std::string>& formats, std::size_t maxBytes,
                                                  std::chrono::milliseconds patience, std::stop_token stop);

}  // namespace vesk::x11
