#include "launcher/describer/file_size_label.hpp"

#include <sys/stat.h>

#include <unordered_map>

#include <glib.h>

namespace vesk {

namespace {

std::unordered_map<std::string, std::string>& labels() {
  static std::unordered_map<std::string, std::string> cache;
  return cache;
}

}  // namespace

std::string fileSizeText(std::uint64_t bytes) {
  gchar* text = g_format_size(bytes);
  std::string result(text);
  g_free(text);
  return result;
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
