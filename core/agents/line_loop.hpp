#pragma once
// Feeds lines read from a file descriptor to a handler and writes each answer as one line:
// the MCP server's transport over standard input and output. One thread; reads and writes
// block.
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace vesk {

using LineHandler = std::function<std::optional<std::string>(std::string_view line)>;
// The answer to a line that is too long to be read.
using LongLineHandler = std::function<std::optional<std::string>()>;

// The longest line served: far more than the largest real message (a workflow's script).
inline constexpr std::size_t kMaxLineBytes = 16 * 1024 * 1024;

// Reads `input` to its end. Each line loses its terminator (LF or CR LF) and has ill-formed
// UTF-8 replaced; lines that are blank after trimming spaces and tabs are skipped. A line of
// more than `maxLineBytes` bytes before its line feed is answered once by `tooLong` as soon as
// it grows past the limit, and the rest of it is dropped as it arrives, never held. A reply is
// written with a line feed in one unbuffered write. Stops early only when output fails.
void serveLines(int input, int output, const LineHandler& handle, const LongLineHandler& tooLong,
                std::size_t maxLineBytes = kMaxLineBytes);

}  // namespace vesk
