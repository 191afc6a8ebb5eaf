#pragma once
// The size label of a file row ("12.3 MB"), in the desktop's file style (1000-based), kept
// per path for the life of the process because rows ask on every keystroke. Main thread
// only.
#include <cstdint>
#include <optional>
#include <string>

namespace vesk {

// Nothing when the size cannot be read; a failure is not remembered.
std::optional<std::string> fileSizeLabel(const std::string& path);
// "1 byte", "999 bytes", "1.0 kB", "2.5 MB".
std::string fileSizeText(std::uint64_t bytes);

// The remembered labels are all dropped before the 2,001st would be added.
inline constexpr std::size_t kFileSizeLabelLimit = 2000;
std::size_t fileSizeLabelCount();

}  // namespace vesk
