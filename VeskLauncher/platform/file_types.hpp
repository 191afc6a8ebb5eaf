#pragma once
// What the desktop knows about a file: its type's description, the icon names of its type
// (or of the desktop entry it is) and the name a file manager shows for it. Main thread
// only; answers come from local databases and the file itself, never from the network.
#include <optional>
#include <string>
#include <vector>

namespace vesk {

class FileTypes {
 public:
  virtual ~FileTypes() = default;

  // "PNG image", "Folder"; nothing when the file cannot be read or its type is unknown.
  virtual std::optional<std::string> typeDescription(const std::string& path) const = 0;
  // Icon names to look up in the icon theme, best first: a desktop entry's own icon, else
  // the icons of the file's content type. An entry may also be an absolute image path.
  virtual std::vector<std::string> iconNames(const std::string& path) const = 0;
  // The name to show for a path; for "/" the file system's own name of the root.
  virtual std::string displayName(const std::string& path) const = 0;
};

}  // namespace vesk
