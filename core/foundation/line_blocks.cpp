#include "foundation/line_blocks.hpp"

#include <fcntl.h>
#include <string.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <utility>

namespace vesk {
namespace {

constexpr int kPipeBytes = 1 << 20;
// Blocks at least this large ask for large pages: one fault for each, instead of one for each
// 4 KiB page.
constexpr std::size_t kLargePageBytes = 2 << 20;

}  // namespace

LineBlocks::~LineBlocks() { releaseAll(); }

LineBlocks::LineBlocks(LineBlocks&& other) noexcept
    : blocks_(std::move(other.blocks_)), mappings_(std::move(other.mappings_)), error_(other.error_) {
  other.blocks_.clear();
  other.mappings_.clear();
}

LineBlocks& LineBlocks::operator=(LineBlocks&& other) noexcept {
  if (this != &other) {
    releaseAll();
    blocks_ = std::move(other.blocks_);
    mappings_ = std::move(other.mappings_);
    error_ = other.error_;
    other.blocks_.clear();
    other.mappings_.clear();
  }
  return *this;
}

void LineBlocks::releaseAll() {
  for (const Mapping& mapping : mappings_) ::munmap(mapping.address, mapping.bytes);
  mappings_.clear();
  blocks_.clear();
}

std::size_t LineBlocks::size() const {
  std::size_t bytes = 0;
  for (std::string_view block : blocks_) bytes += block.size();
  return bytes;
}

LineBlocks LineBlocks::readAll(int fd, const Arrived& arrived, std::size_t streamBlockBytes) {
  LineBlocks result;

  // A regular file is mapped whole, with no copy, and read from where it stands. A file that
  // says it is empty may still have something to read (as those under /proc do): it is read
  // as a stream.
  struct stat status {};
  const off_t at = ::lseek(fd, 0, SEEK_CUR);
  const bool known = ::fstat(fd, &status) == 0;
  if (known && S_ISREG(status.st_mode) && at >= 0 && at < status.st_size) {
    const auto size = static_cast<std::size_t>(status.st_size);
    void* mapped = ::mmap(nullptr, size, PROT_READ, MAP_PRIVATE | MAP_POPULATE, fd, 0);
    if (mapped != MAP_FAILED) {
      result.mappings_.push_back({mapped, size});
      result.blocks_.push_back(
          std::string_view(static_cast<const char*>(mapped), size).substr(static_cast<std::size_t>(at)));
      if (arrived) arrived(result.blocks_.back());
      return result;
    }
  }
  // A pipe's writer blocks whenever the pipe's buffer is full: a larger one lets it run ahead
  // while this side works on lines, with a few large reads instead of many small ones. The
  // buffer is a hint; where the system refuses it, the pipe stays as it is.
  if (known && S_ISFIFO(status.st_mode)) ::fcntl(fd, F_SETPIPE_SZ, kPipeBytes);

  // A stream is read straight into the block being filled. A full block keeps its whole
  // lines; the line it ends inside is carried into the next block, which is twice that line
  // when the line is longer than a block, so a long line costs copies of geometric sizes.
  // Blocks are fresh mappings: their pages come in as they are first written, in large steps
  // where the system allows, and the unused end of the last block never comes in at all.
  const std::size_t blockBytes = std::max<std::size_t>(streamBlockBytes, 1);
  char* block = nullptr;
  std::size_t capacity = 0;
  std::size_t used = 0;
  std::size_t told = 0;  // the bytes of the block `arrived` has been given
  for (;;) {
    if (used == capacity) {
      const std::size_t carried = capacity - told;
      if (told > 0) result.blocks_.emplace_back(block, told);
      const std::size_t nextCapacity = std::max(blockBytes, 2 * carried);
      void* next = ::mmap(nullptr, nextCapacity, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
      if (next == MAP_FAILED) {
        result.error_ = ENOMEM;
        return result;
      }
#if defined(MADV_HUGEPAGE)
      if (nextCapacity >= kLargePageBytes) ::madvise(next, nextCapacity, MADV_HUGEPAGE);
#endif
      result.mappings_.push_back({next, nextCapacity});
      if (carried > 0) std::memcpy(next, block + told, carried);
      if (block != nullptr && told == 0) {
        // The block held one unfinished line, now carried whole: nothing refers to it.
        const auto dropped = result.mappings_.end() - 2;
        ::munmap(dropped->address, dropped->bytes);
        result.mappings_.erase(dropped);
      }
      block = static_cast<char*>(next);
      capacity = nextCapacity;
      used = carried;
      told = 0;
    }
    const ssize_t got = ::read(fd, block + used, capacity - used);
    if (got == 0) break;
    if (got < 0) {
      if (errno == EINTR) continue;
      result.error_ = errno;
      if (told > 0) result.blocks_.emplace_back(block, told);
      return result;
    }
    const std::size_t before = used;
    used += static_cast<std::size_t>(got);
    const void* lineEnd = ::memrchr(block + before, '\n', used - before);
    if (lineEnd != nullptr) {
      const auto whole = static_cast<std::size_t>(static_cast<const char*>(lineEnd) - block) + 1;
      if (arrived) arrived(std::string_view(block + told, whole - told));
      told = whole;
    }
  }
  if (used > told && arrived) arrived(std::string_view(block + told, used - told));
  if (used > 0) {
    result.blocks_.emplace_back(block, used);
  } else if (block != nullptr) {
    const Mapping unused = result.mappings_.back();
    ::munmap(unused.address, unused.bytes);
    result.mappings_.pop_back();
  }
  return result;
}

}  // namespace vesk
