/*
 * Works on the given strings alone and never asks the file system whether the folder exists.
 */
#include "foundation/usual_data_folder.hpp"

namespace vesk::Paths {

std::filesystem::path usualDataDirectoryFrom(const char* xdgDataHome, std::string_view home) {
  if (xdgDataHome != nullptr && xdgDataHome[0] == '/') return std::filesystem::path(xdgDataHome) / kDataFolderName;
  while (home.size() > 1 && home.back() == '/') home.remove_suffix(1);
  // The loop stops at one character, so "///" arrives here as "/".
  if (home.empty() || home.front() != '/' || home == "/") return {};
  return std::filesystem::path(home) / ".local" / "share" / kDataFolderName;
}

}  // namespace vesk::Paths
