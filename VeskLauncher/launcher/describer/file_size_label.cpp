#include "launcher/describer/file_size_label.hpp"

#include <sys/stat.h>

#include <array>
#include <cstdio>
#include <unordered_map>

namespace vesk {

namespace {

std::unordered_map<std::string, std::string>& labels() {
  static std::unordered_map<std::string, std::string> cache;
  return cache;
}

}  // namespace

// As the desktop's file manager writes sizes: whole bytes below 1000, else one decimal of
// the largest 1000-based unit the size reaches, joined by a no-break space; the decimal
// point is the C library's, as the locale sets it.
std::string fileSizeText(std::uint64_t bytes) {
  static constexpr std::array<const char*, 6> units = {"kB", "MB", "GB", "TB", "PB", "EB"};
  std::array<char, 32> text{};
  if (bytes < 1000) {
    std::snprintf(text.data(), text.size(), bytes == 1 ? "%u byte" : "%u bytes", static_cast<unsigned>(bytes));
    return text.data();
  }
  std::uint64_t factor = 1000;
  std::size_t unit = 0;
  while (unit + 1 < units.size() && bytes / 1000 >= factor) {
    factor *= 1000;
    ++unit;
  }
  std::snprintf(text.data(), text.size(), "%.1f\u00a0%s", static_cast<double>(bytes) / static_cast<double>(factor),
                units[unit]);
  return text.data();
}

std::optional<std::string> fileSizeLabel(const std::string& path) {
  auto& cache = labels();
  if (auto found = cache.find(path); found != cache.end()) return found->second;
  struct stat info {};
  if (::stat(path.c_str(), &info) != 0) return std::nullopt;
  std::string label = fileSizeText(static_cast<std::uint64_t>(info.st_size));
  if (cache.size() > kFileSizeLabelLimit) cache.clear();
  cache.emplace(path, label);
  return label;
}

std::size_t fileSizeLabelCount() { return labels().size(); }

}  // namespace vesk
