#pragma once
// Reading files of a folder unpacked from an archive that nobody vouches for: only regular
// files (never through a symlink, never a FIFO or device) and only up to a size limit.
#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>

namespace vesk {

inline constexpr std::size_t kImportFileSizeLimit = 1024 * 1024;

// The bytes of `file`, or nothing when it is not a regular file, cannot be read, or holds more
// than `limit` bytes.
std::optional<std::string> readImportedFile(const std::filesystem::path& file,
                                            std::size_t limit = kImportFileSizeLimit);

}  // namespace vesk
