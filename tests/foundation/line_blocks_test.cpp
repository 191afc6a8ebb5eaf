#include "foundation/line_blocks.hpp"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "foundation/file_descriptor.hpp"

namespace vesk {
namespace {

using namespace std::string_literals;

// What reading gave: the blocks and the stretches told as they came in, copied out once the
// reading is over (a moved block would have left the early stretches pointing elsewhere).
struct BlocksRead {
  std::vector<std::string> blocks;
  std::vector<std::string> arrivals;
  int error = 0;
};

BlocksRead readFrom(int fd, std::size_t blockBytes) {
  std::vector<std::string_view> told;
  const LineBlocks input = LineBlocks::readAll(
      fd, [&](std::string_view lines) { told.push_back(lines); }, blockBytes);
  BlocksRead read;
  for (std::string_view block : input.blocks()) read.blocks.emplace_back(block);
  for (std::string_view lines : told) read.arrivals.emplace_back(lines);
  read.error = input.error();
  std::size_t size = 0;
  for (const std::string& block : read.blocks) size += block.size();
  EXPECT_EQ(input.size(), size);
  return read;
}

// Pieces that are the whole input in order, none empty, each ending a line but the last.
void expectWholeLines(const std::vector<std::string>& pieces, const std::string& input, const char* what) {
  std::string joined;
  for (std::size_t i = 0; i < pieces.size(); ++i) {
    EXPECT_FALSE(pieces[i].empty()) << what << " " << i;
    if (i + 1 < pieces.size()) {
      EXPECT_EQ(pieces[i].back(), '\n') << what << " " << i << " splits a line";
    }
    joined += pieces[i];
  }
  EXPECT_EQ(joined, input) << what;
}

// A pipe whose writer hands the input over in pieces of `step` bytes, so reads end inside
// lines; read with blocks of `blockBytes`.
BlocksRead readThroughPipe(const std::string& input, std::size_t step, std::size_t blockBytes) {
  int ends[2];
  EXPECT_EQ(::pipe(ends), 0);
  FileDescriptor readEnd(ends[0]);
  std::thread writer([&input, step, fd = ends[1]] {
    for (std::size_t at = 0; at < input.size(); at += step) {
      const std::size_t size = std::min(step, input.size() - at);
      if (::write(fd, input.data() + at, size) != static_cast<ssize_t>(size)) break;
    }
    ::close(fd);
  });
  BlocksRead read = readFrom(readEnd.get(), blockBytes);
  writer.join();
  return read;
}

// A regular file holding `prefix` then `input`, read from just after the prefix.
BlocksRead readFromFile(const std::string& prefix, const std::string& input) {
  char path[] = "/tmp/vesk-line-blocks-XXXXXX";
  FileDescriptor file(::mkstemp(path));
  EXPECT_GE(file.get(), 0);
  ::unlink(path);
  const std::string whole = prefix + input;
  EXPECT_EQ(::write(file.get(), whole.data(), whole.size()), static_cast<ssize_t>(whole.size()));
  EXPECT_EQ(::lseek(file.get(), static_cast<off_t>(prefix.size()), SEEK_SET), static_cast<off_t>(prefix.size()));
  return readFrom(file.get(), LineBlocks::kStreamBlockBytes);
}

std::string manyLines() {
  std::string lines;
  for (int i = 0; i < 2000; ++i) lines += std::string(static_cast<std::size_t>(i % 37), 'a' + i % 26) + "\n";
  return lines;
}

TEST(LineBlocksTest, EveryInputComesWholeAndInOrderFromAPipeAndAFile) {
  struct Case {
    const char* name;
    std::string input;
  };
  const std::vector<Case> cases = {
      {"empty", ""},
      {"one line without its end", "abc"},
      {"lines, the last without its end", "one\ntwo\nthree"},
      {"only line ends", "\n\n\n"},
      {"CR LF", "first\r\nsecond\r\n"},
      {"NUL bytes", "nul\0inside\n\0\nend"s},
      {"a line many blocks long", "short\n" + std::string(1000, 'x') + "\nafter\n"},
      {"a long line last, without its end", "short\n" + std::string(1000, 'y')},
      {"many lines over many blocks", manyLines()},
  };
  // Blocks of 16 bytes put every case's lines across block edges, and the writer's pieces of
  // 1, 5 and 4096 bytes end reads inside lines and across several at once.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    for (std::size_t step : {1, 5, 4096}) {
      for (std::size_t blockBytes : {16, 64, 1 << 20}) {
        SCOPED_TRACE("pieces of " + std::to_string(step) + ", blocks of " + std::to_string(blockBytes));
        const BlocksRead read = readThroughPipe(c.input, step, blockBytes);
        EXPECT_EQ(read.error, 0);
        expectWholeLines(read.blocks, c.input, "blocks");
        expectWholeLines(read.arrivals, c.input, "arrivals");
      }
    }
    const BlocksRead file = readFromFile("skipped\n", c.input);
    EXPECT_EQ(file.error, 0);
    EXPECT_EQ(file.blocks.size(), c.input.empty() ? 0u : 1u);
    expectWholeLines(file.arrivals, c.input, "the file's arrivals");
  }
}

// A descriptor that cannot be read says why, and no lines are made up.
TEST(LineBlocksTest, AReadThatFailsGivesItsError) {
  FileDescriptor folder(::open("/tmp", O_RDONLY | O_DIRECTORY));
  ASSERT_GE(folder.get(), 0);
  const BlocksRead read = readFrom(folder.get(), LineBlocks::kStreamBlockBytes);
  EXPECT_EQ(read.error, EISDIR);
  EXPECT_TRUE(read.blocks.empty());
  EXPECT_TRUE(read.arrivals.empty());
}

}  // namespace
}  // namespace vesk
