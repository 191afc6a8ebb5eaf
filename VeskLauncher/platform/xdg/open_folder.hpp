#pragma once
// Folders opened for their descriptors, as the Trash's emptying walks them: nothing here
// follows a symbolic link. Any thread.
#include <optional>
#include <string>
#include <vector>

namespace vesk::xdg {

// A folder's descriptor, closed when this goes; moving it hands the descriptor on.
class OpenFolder {
 public:
  OpenFolder() = default;
  explicit OpenFolder(int descriptor) : descriptor_(descriptor) {}
  ~OpenFolder();
  OpenFolder(OpenFolder&& other) noexcept;
  OpenFolder& operator=(OpenFolder&& other) noexcept;
  OpenFolder(const OpenFolder&) = delete;
  OpenFolder& operator=(const OpenFolder&) = delete;

  bool isOpen() const { return descriptor_ >= 0; }
  int descriptor() const { return descriptor_; }

 private:
  int descriptor_ = -1;
};

// The folder `name` in the folder open as `parent`; a link in its place is not followed.
// Not open on failure, with errno saying why.
OpenFolder openFolderAt(int parent, const char* name);

// The names in a folder just opened, but "." and ".."; nothing when it cannot be read, with
// errno saying why.
std::optional<std::vector<std::string>> namesIn(const OpenFolder& folder);

}  // namespace vesk::xdg
