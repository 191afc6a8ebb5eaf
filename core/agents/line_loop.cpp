#include "line_loop.hpp"

#include <cerrno>
#include <unistd.h>

#include "foundation/text.hpp"

namespace vesk {
namespace {

bool writeAll(int fd, const std::string& bytes) {
  std::size_t written = 0;
  while (written < bytes.size()) {
    ssize_t n = ::write(fd, bytes.data() + written, bytes.size() - written);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    written += static_cast<std::size_t>(n);
  }
  return true;
}

// Handles one line; false when the answer could not be written.
bool serveLine(std::string line, int output, const LineHandler& handle) {
  if (!line.empty() && line.back() == '\r') line.pop_back();
  std::string text = text::validUTF8(line);
  if (text::trimmedSpacesAndTabs(text).empty()) return true;
  auto reply = handle(text);
  if (!reply) return true;
  return writeAll(output, *reply + "\n");
}

}  // namespace

void serveLines(int input, int output, const LineHandler& handle) {
  std::string pending;
  char buffer[65536];
  while (true) {
    ssize_t n = ::read(input, buffer, sizeof buffer);
    if (n < 0) {
      if (errno == EINTR) continue;
      break;
    }
    if (n == 0) break;
    pending.append(buffer, static_cast<std::size_t>(n));
    std::size_t start = 0;
    for (std::size_t newline = pending.find('\n'); newline != std::string::npos;
         newline = pending.find('\n', start)) {
      if (!serveLine(pending.substr(start, newline - start), output, handle)) return;
      start = newline + 1;
    }
    pending.erase(0, start);
  }
  if (!pending.empty()) serveLine(pending, output, handle);
}

}  // namespace vesk
