/*
 * Feeds prepared input to serveLines through real file descriptors and compares everything it
 * writes. The table covers how lines are cut and cleaned, how a line spread over several reads is
 * put together, and how one above the limit is answered just once. The sizes are chosen around the
 * read size and the limit.
 */
#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include "agents/line_loop.hpp"
#include "support/file_bytes.hpp"
#include "support/temp_folder.hpp"

using namespace vesk;
using vesk::testing::contents;
using vesk::testing::put;
using vesk::testing::TempFolder;

namespace {

// Serves `input` from a file, so that every read but the last is a full 64 KiB, and gives
// what was written. Each line is answered with itself, or its length when it is long.
std::string served(const std::string& input, std::size_t maxLineBytes) {
  TempFolder folder;
  put(folder / "in", input);
  int in = ::open((folder / "in").c_str(), O_RDONLY);
  int out = ::open((folder / "out").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  serveLines(
      in, out,
      [](std::string_view line) {
        // Long lines are answered by their length, which keeps the expected texts short and still
        // shows a lost or doubled byte.
        return std::optional<std::string>(line.size() <= 20 ? std::string(line)
                                                            : std::to_string(line.size()) + " bytes");
      },
      [] { return std::optional<std::string>("too long"); }, maxLineBytes);
  ::close(in);
  ::close(out);
  return contents(folder / "out");
}

}  // namespace

TEST(LineLoop, LinesAcrossReadsAndTheLimit) {
  // Has to equal the read size of serveLines, or the two cases about a line feed at the edge of a
  // read no longer hit that edge.
  constexpr std::size_t kRead = 65536;
  // Larger than one read, so even a line of allowed length must be joined from two.
  constexpr std::size_t kLimit = 100000;
  struct Case {
    const char* name;
    std::string input;
    std::string output;
  } cases[] = {
      {"terminators and blank lines", "a\r\nb\n\n \t \n\xFF\nc", "a\nb\n\xEF\xBF\xBD\nc\n"},
      {"a line as long as the limit", std::string(kLimit, 'x') + "\nnext\n", "100000 bytes\nnext\n"},
      {"a line one byte too long", std::string(kLimit + 1, 'x') + "\nnext\n", "too long\nnext\n"},
      {"a CR LF line is measured with its CR", std::string(kLimit, 'x') + "\r\nnext\n", "too long\nnext\n"},
      {"a long line is answered once", "first\n" + std::string(50 * kLimit, 'x') + "\nlast", "first\ntoo long\nlast\n"},
      {"a long last line without a line feed", "first\n" + std::string(3 * kLimit, 'x'), "first\ntoo long\n"},
      {"a line feed that starts a read", std::string(kRead, 'x') + "\nnext", "65536 bytes\nnext\n"},
      {"a line feed that ends a read", std::string(kRead - 1, 'x') + "\nnext", "65535 bytes\nnext\n"},
      {"many short lines over many reads", std::string(40000, '\n') + "a\n" + std::string(40000, ' ') + "\nb",
       "a\nb\n"},
  };
  for (const auto& c : cases) EXPECT_EQ(served(c.input, kLimit), c.output) << c.name;
}
