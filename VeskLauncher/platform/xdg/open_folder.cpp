#include "platform/xdg/open_folder.hpp"

#include <dirent.h>
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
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

std::optional<std::vector<std::string>> namesIn(const OpenFolder& folder) {
  const int own = ::dup(folder.descriptor());  // closedir() closes this one, not the folder's
  if (own < 0) return std::nullopt;
  DIR* listing = ::fdopendir(own);
  if (!listing) {
    const int error = errno;
    ::close(own);
    errno = error;
    return std::nullopt;
  }
  std::vector<std::string> names;
  int error = 0;
  for (;;) {
    errno = 0;
    const dirent* entry = ::readdir(listing);
    if (!entry) {
      error = errno;
      break;
    }
    const std::string_view name = entry->d_name;
    if (name != "." && name != "..") names.emplace_back(name);
  }
  ::closedir(listing);
  if (error != 0) {
    errno = error;
    return std::nullopt;
  }
  return names;
}

}  // namespace vesk::xdg
