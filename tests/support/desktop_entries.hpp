#pragma once
// Writes application desktop entries for tests: the [Desktop Entry] group with Type and
// Name filled in unless the lines given set them.
#include <filesystem>
#include <fstream>
#include <string>

namespace vesk::testing {

inline std::filesystem::path writeDesktopEntry(const std::filesystem::path& file, const std::string& lines) {
  std::filesystem::create_directories(file.parent_path());
  std::ofstream out(file);
  out << "[Desktop Entry]\n";
  if (lines.find("Type=") == std::string::npos) out << "Type=Application\n";
  if (lines.find("Name=") == std::string::npos) out << "Name=" << file.stem().string() << "\n";
  if (lines.find("Exec=") == std::string::npos) out << "Exec=true\n";
  out << lines;
  return file;
}

}  // namespace vesk::testing
