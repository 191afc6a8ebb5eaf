#pragma once
// The rest of a descriptor's input, read to its end and held in blocks of whole lines that
// never move: a view of a line stays valid as long as the LineBlocks that read it, so lines
// may be worked on while later ones are still being read. A regular file is mapped as one
// block; a pipe or any other stream is read into blocks mapped one after another, each of
// which ends where a line does, so no line is split between two. One owner; moves, never
// copies.
#include <cstddef>
#include <functional>
#include <string_view>
#include <vector>

namespace vesk {

class LineBlocks {
 public:
  // A block's size for a stream: large enough that a block is filled by many reads and its
  // pages come in a few large steps, small enough that the unused end of the last one costs
  // little address space and no memory.
  static constexpr std::size_t kStreamBlockBytes = 8 << 20;

  // Called on the reading thread with each stretch of input as soon as its lines are whole:
  // in input order, never empty, each ending with '\n' but the input's last, together the
  // whole input.
  using Arrived = std::function<void(std::string_view lines)>;

  // Reads `fd` from where it stands to its end, telling `arrived` (when set) of the lines as
  // they come in. A read that fails (other than for a signal) ends the reading: error() then
  // says why, and what came in before stays, as callers may still be reading it.
  static LineBlocks readAll(int fd, const Arrived& arrived = {}, std::size_t streamBlockBytes = kStreamBlockBytes);

  LineBlocks() = default;
  ~LineBlocks();
  LineBlocks(const LineBlocks&) = delete;
  LineBlocks& operator=(const LineBlocks&) = delete;
  LineBlocks(LineBlocks&& other) noexcept;
  LineBlocks& operator=(LineBlocks&& other) noexcept;

  // The input in order, none of them empty; every block but the last ends with '\n'.
  const std::vector<std::string_view>& blocks() const { return blocks_; }
  std::size_t size() const;
  // The errno of the read that failed, or 0 when the input was read to its end.
  int error() const { return error_; }

 private:
  struct Mapping {
    void* address;
    std::size_t bytes;
  };
  void releaseAll();

  std::vector<std::string_view> blocks_;
  std::vector<Mapping> mappings_;
  int error_ = 0;
};

}  // namespace vesk
