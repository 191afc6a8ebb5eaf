#pragma once
// Tidying up after writers that were killed between creating their temporary file and
// renaming it into place. Any thread; the caller must hold the lock every writer of the
// file holds while it writes.
#include <cstddef>
#include <filesystem>

namespace vesk {

// Deletes the temporary files of `file` in its folder: entries named as the atomic writer
// names them, that are regular files (not links) owned by this user. Touches nothing else and
// reports nothing; gives the number deleted.
std::size_t removeLeftoverTemporaries(const std::filesystem::path& file);

}  // namespace vesk
