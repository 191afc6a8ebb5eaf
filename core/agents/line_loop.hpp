#pragma once
// Feeds lines read from a file descriptor to a handler and writes each answer as one line.
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace vesk {

using LineHandler = std::function<std::optional<std::string>(std::string_view line)>;

// Reads `input` to its end. Each line loses its terminator (LF or CR LF) and has ill-formed
// UTF-8 replaced; lines that are blank after trimming spaces and tabs are skipped. A reply is
// written with a line feed in one unbuffered write. Stops early only when output fails.
void serveLines(int input, int output, const LineHandler& handle);

}  // namespace vesk
