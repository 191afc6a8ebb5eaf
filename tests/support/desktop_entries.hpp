#pragma once
// Writes application desktop entries for tests: the [Desktop Entry] group with Type and
// Name filled in unless the lines given set them.
#include <filesystem>
#include <fstream>
#include <string>

namespace vesk::testing {

// Whether one of the lines sets `key` ("Type" is not set by "MimeType=").
inline bool setsKey(const std::string& lines, const std::string& key) {
  return lines.starts_with(key + "=") || lines.find("\n" + key + "=") != std::string::npos;
}

inline std::filesystem::path writeDesktopEntry(const std::filesystem::path& file, const std::string& lines) {
  std::filesystem::create_directories(file.parent_path());
  std::ofstream out(file);
  out << "[Desktop Entry]\n";
  if (!setsKey(lines, "Type")) out << "Type=Application\n";
  if (!setsKey(lines, "Name")) out << "Name=" << file.stem().string() << "\n";
  if (!setsKey(lines, "Exec")) out << "Exec=true\n";
  out << lines;
  return file;
}

}  // namespace vesk::testing
