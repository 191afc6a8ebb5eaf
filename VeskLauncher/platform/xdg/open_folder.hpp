#pragma once
// Folders opened for their descriptors, as the Trash's emptying walks them: nothing here
// follows a symbolic link. Any thread.
#include <sys/types.h>

#include <optional>
#include <span>
#include <string_view>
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

// A name read from a folder, and where the folder's listing goes on after it.
struct FolderName {
  std::string_view name;  // valid until the next batch is read
  off_t after = 0;
};

// The names in a folder, read a batch at a time on the folder's own descriptor from where its
// position is, so that memory stays one batch's however many names the folder holds or however
// long its listing goes on. Names may be deleted between two batches: the listing goes on where
// it was. The descriptor stays the caller's.
class FolderListing {
 public:
  // Reads `folder` from now on, from the position its descriptor has.
  void readFrom(int folder) { folder_ = folder; }
  // Moves the listing to `position` (0, or where a name said it goes on after it). False when
  // the folder refuses, with errno saying why.
  bool seek(off_t position);

  // The next names, but "." and ".."; empty once the listing is at its end, nothing when the
  // folder cannot be read, with errno saying why.
  std::optional<std::span<const FolderName>> next();

 private:
  int folder_ = -1;
  std::vector<char> buffer_;
  std::vector<FolderName> names_;
};

}  // namespace vesk::xdg
