#pragma once
// Reads the CLIPBOARD selection's text through a connection to the X server of its own,
// incremental (INCR) transfers included, keeping no more than a given number of bytes: a
// copy of any size costs no more memory than that. It waits for the owner, so it runs off
// the main thread (any thread; one call per thread at a time).
#include <chrono>
#include <cstddef>
#include <optional>
#include <stop_token>
#include <string>

namespace vesk::x11 {

// The text offered (UTF8_STRING or text/plain;charset=utf-8, else Latin-1 STRING; only a
// format the owner lists in TARGETS, when it answers that), its first `maxBytes` bytes at most,
// never ending inside a character. Nothing when there is no text, the owner lets `patience`
// pass at any step, `stop` is requested or the X server cannot be reached. The rest of a
// longer transfer is taken and dropped, so the owner finishes as it expects.
std::optional<std::string> readClipboardText(std::size_t maxBytes, std::chrono::milliseconds patience,
                                             std::stop_token stop);

}  // namespace vesk::x11
