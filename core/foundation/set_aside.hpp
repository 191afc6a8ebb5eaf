#pragma once
// Moving an entry of the data folder that cannot be used (a damaged file, a link or a pipe
// where a file or folder should be) out of the way under a name of its own, and the record
// of it that the programs show the user. Any thread.
#include <filesystem>
#include <optional>
#include <string>

#include "foundation/store_error.hpp"

namespace vesk {

// An entry of the data folder that could not be used, and where it went.
struct SetAsideFile {
  std::filesystem::path file;                 // where it stood
  std::optional<std::filesystem::path> copy;  // where it is now; nothing when it could not be
                                              // moved, so it stays and is never overwritten
  StoreError error;                           // why it could not be used

  // "settings.json was set aside", for a notification's title.
  std::string title() const;
  // A sentence that names the entry and where its copy is, for a notification or a window.
  std::string message() const;
  bool operator==(const SetAsideFile&) const = default;
};

// Moves `file` to "<file>.corrupt", or to "<file>.corrupt.1", ".2", … when older copies hold
// those names; an older copy is never replaced. The name it has now, or nothing when it could
// not be moved.
std::optional<std::filesystem::path> setAside(const std::filesystem::path& file);

// Sets `file` aside because of `error`, and says what became of it.
SetAsideFile setAside(const std::filesystem::path& file, StoreError error);

// What kind of entry a `st_mode` stands for, as "a named pipe" or "a symbolic link".
std::string entryTypeName(unsigned mode);

}  // namespace vesk
