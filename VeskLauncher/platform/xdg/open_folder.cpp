#include "platform/xdg/open_folder.hpp"

#include <dirent.h>
#include <fcntl.h>
#include <unistd.h>

#include <string_view>
#include <utility>

namespace vesk::xdg {

OpenFolder::~OpenFolder() {
  if (descriptor_ >= 0) ::close(descriptor_);
}

OpenFolder::OpenFolder(OpenFolder&& other) noexcept : descriptor_(std::exchange(other.descriptor_, -1)) {}

OpenFolder& OpenFolder::operator=(OpenFolder&& other) noexcept {
  if (this != &other) {
    if (descriptor_ >= 0) ::close(descriptor_);
    descriptor_ = std::exchange(other.descriptor_, -1);
  }
  return *this;
}

OpenFolder openFolderAt(int parent, const char* name) {
  return OpenFolder(::openat(parent, name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
}

// A batch is what one read of the folder gives: 32 KB, a few hundred names.
constexpr std::size_t batchBytes = 32 * 1024;

bool FolderListing::seek(off_t position) { return ::lseek(folder_, position, SEEK_SET) == position; }

std::optional<std::span<const FolderName>> FolderListing::next() {
  names_.clear();
  buffer_.resize(batchBytes);  // on the first read: a walk makes a listing for each item, most of them files
  while (names_.empty()) {
    const ssize_t read = ::getdents64(folder_, buffer_.data(), buffer_.size());
    if (read < 0) return std::nullopt;
    if (read == 0) break;
    for (ssize_t at = 0; at < read;) {
      const auto* entry = reinterpret_cast<const dirent64*>(buffer_.data() + at);
      const std::string_view name = entry->d_name;
      if (name != "." && name != "..") names_.push_back({name, entry->d_off});
      at += entry->d_reclen;
    }
  }
  return std::span<const FolderName>(names_);
}

}  // namespace vesk::xdg
