#pragma once
// A growable array of plain values for the name index's big tables. It grows with realloc,
// which moves a large block by remapping its pages rather than copying them, so a table of
// millions of rows grows without being copied or its pages touched again. A large block asks
// for huge pages, so that filling it takes a page fault per 2 MB rather than per 4 KB. One
// owner thread.
#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <new>
#include <span>
#include <string_view>
#include <type_traits>
#include <utility>

namespace vesk::fileindex {

template <typename T>
requires std::is_trivially_copyable_v<T>
class GrowingArray {
 public:
  GrowingArray() = default;
  ~GrowingArray() { std::free(data_); }
  GrowingArray(GrowingArray&& other) noexcept { swap(other); }
  GrowingArray& operator=(GrowingArray&& other) noexcept {
    GrowingArray(std::move(other)).swap(*this);
    return *this;
  }
  GrowingArray(const GrowingArray&) = delete;
  GrowingArray& operator=(const GrowingArray&) = delete;

  std::size_t size() const { return size_; }
  bool empty() const { return size_ == 0; }
  T* data() { return data_; }
  const T* data() const { return data_; }
  T& operator[](std::size_t at) { return data_[at]; }
  const T& operator[](std::size_t at) const { return data_[at]; }
  std::span<const T> span() const { return {data_, size_}; }

  void push_back(const T& value) {
    if (size_ == capacity_) grow(size_ + 1);
    data_[size_++] = value;
  }
  void append(std::span<const T> values) {
    if (values.empty()) return;
    if (size_ + values.size() > capacity_) grow(size_ + values.size());
    std::memcpy(data_ + size_, values.data(), values.size() * sizeof(T));
    size_ += values.size();
  }
  void clear() { size_ = 0; }
  void swap(GrowingArray& other) noexcept {
    std::swap(data_, other.data_);
    std::swap(size_, other.size_);
    std::swap(capacity_, other.capacity_);
  }

 private:
  void grow(std::size_t wanted) {
    std::size_t capacity = capacity_ < 64 ? 64 : capacity_ * 2;
    if (capacity < wanted) capacity = wanted;
    void* grown = std::realloc(data_, capacity * sizeof(T));
    if (!grown) throw std::bad_alloc();
    data_ = static_cast<T*>(grown);
    capacity_ = capacity;
    adviseHugePages();
  }

  // Only blocks far larger than a huge page: the last one of a block is filled in whole on
  // first touch, which costs a few megabytes beside tens. The advice covers every page of the
  // block, its allocator's header included: advice on part of a mapping would split it, and
  // realloc could then no longer remap it and would copy it instead. A kernel without
  // transparent huge pages refuses the advice and nothing changes.
  void adviseHugePages() {
    constexpr std::size_t kLargeBlock = std::size_t{16} << 20;
    const std::size_t bytes = capacity_ * sizeof(T);
    if (bytes < kLargeBlock) return;
    const auto page = static_cast<std::uintptr_t>(::sysconf(_SC_PAGESIZE));
    const auto start = reinterpret_cast<std::uintptr_t>(data_) & ~(page - 1);
    const auto end = (reinterpret_cast<std::uintptr_t>(data_) + bytes + page - 1) & ~(page - 1);
    ::madvise(reinterpret_cast<void*>(start), end - start, MADV_HUGEPAGE);
  }

  T* data_ = nullptr;
  std::size_t size_ = 0;
  std::size_t capacity_ = 0;
};

// The characters of a GrowingArray<char> as text.
inline std::string_view textOf(const GrowingArray<char>& chars) { return {chars.data(), chars.size()}; }

}  // namespace vesk::fileindex
