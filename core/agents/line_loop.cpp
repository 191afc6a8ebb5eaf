#include "agents/line_loop.hpp"

#include <cerrno>
#include <unistd.h>

#include "foundation/text.hpp"

namespace vesk {
namespace {

constexpr std::size_t kReadSize = 65536;

bool writeAll(int fd, std::string_view bytes) {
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

// Writes a reply and its line feed in one go; false when it could not be written.
bool writeReply(int output, std::optional<std::string> reply) {
  if (!reply) return true;
  reply->push_back('\n');
  return writeAll(output, *reply);
}

// Handles one line; false when the answer could not be written.
bool serveLine(std::string_view line, int output, const LineHandler& handle) {
  if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
  std::string repaired;
  if (!text::isValidUTF8(line)) {
    repaired = text::validUTF8(line);
    line = repaired;
  }
  if (text::isSpacesAndTabs(line)) return true;
  return writeReply(output, handle(line));
}

// Empties the buffer and gives back the memory a long line made it take.
void release(std::string& buffer) {
  buffer.clear();
  if (buffer.capacity() > kReadSize) std::string().swap(buffer);
}

}  // namespace

void serveLines(int input, int output, const LineHandler& handle, const LongLineHandler& tooLong,
                std::size_t maxLineBytes) {
  std::string pending;    // the start of the current line when it began in an earlier read
  bool skipping = false;  // the current line is too long: the rest of it is dropped
  char buffer[kReadSize];
  while (true) {
    ssize_t n = ::read(input, buffer, sizeof buffer);
    if (n < 0) {
      if (errno == EINTR) continue;
      break;
    }
    if (n == 0) break;
    // Only the bytes just read are searched, so a long line costs time in proportion to it.
    std::string_view fresh(buffer, static_cast<std::size_t>(n));
    while (!fresh.empty()) {
      std::size_t newline = fresh.find('\n');
      bool ends = newline != std::string_view::npos;
      std::string_view piece = fresh.substr(0, newline);
      if (!skipping) {
        if (pending.size() + piece.size() > maxLineBytes) {
          skipping = true;
          release(pending);
          if (!writeReply(output, tooLong())) return;
        } else if (ends && pending.empty()) {
          if (!serveLine(piece, output, handle)) return;
        } else {
          pending.append(piece);
          if (ends) {
            bool written = serveLine(pending, output, handle);
            release(pending);
            if (!written) return;
          }
        }
      }
      if (!ends) break;
      skipping = false;
      fresh.remove_prefix(newline + 1);
    }
  }
  if (!skipping && !pending.empty()) serveLine(pending, output, handle);
}

}  // namespace vesk
