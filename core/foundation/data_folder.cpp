#include "foundation/data_folder.hpp"

#include <cerrno>
#include <cstdlib>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

#include "foundation/path_text.hpp"

namespace vesk::Paths {
namespace {

constexpr const char* kFolderName = "Vesk Launcher";

bool isDirectory(const std::filesystem::path& folder) {
  struct stat info {};
  return ::stat(folder.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

// A folder only this user can use: a real folder (no symlink), owned by us, 0700.
bool isPrivateFolder(const std::filesystem::path& folder) {
  struct stat info {};
  if (::lstat(folder.c_str(), &info) != 0) return false;
  if (!S_ISDIR(info.st_mode) || info.st_uid != ::getuid()) return false;
  if ((info.st_mode & 0077) != 0 && ::chmod(folder.c_str(), 0700) != 0) return false;
  return true;
}

std::filesystem::path privateTemporaryFolder() {
  const char* tmp = std::getenv("TMPDIR");
  std::filesystem::path base = (tmp != nullptr && tmp[0] == '/') ? tmp : "/tmp";
  std::filesystem::path folder = base / ("vesk-launcher-" + std::to_string(::getuid()));
  if (::mkdir(folder.c_str(), 0700) == 0 || isPrivateFolder(folder)) return folder;
  // Someone else holds that name: make a fresh folder of our own instead.
  std::string pattern = (base / ("vesk-launcher-" + std::to_string(::getuid()) + "-XXXXXX")).string();
  if (::mkdtemp(pattern.data()) != nullptr) return pattern;
  return folder;
}

}  // namespace

bool createPrivateDirectory(const std::filesystem::path& folder) {
  if (folder.empty()) return false;
  if (isDirectory(folder)) return true;
  std::filesystem::path parent = folder.parent_path();
  if (!parent.empty() && parent != folder && !isDirectory(parent)) createPrivateDirectory(parent);
  if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) return false;
  return isDirectory(folder);
}

std::filesystem::path dataDirectory() {
  std::filesystem::path base;
  const char* xdg = std::getenv("XDG_DATA_HOME");
  if (xdg != nullptr && xdg[0] == '/') {
    base = xdg;
  } else {
    std::string home = path::homeDirectory();
    if (home != "/") base = std::filesystem::path(home) / ".local" / "share";
  }
  if (!base.empty()) {
    std::filesystem::path folder = base / kFolderName;
    if (createPrivateDirectory(folder)) return folder;
  }
  std::filesystem::path fallback = privateTemporaryFolder() / kFolderName;
  createPrivateDirectory(fallback);
  return fallback;
}

std::string expandingTilde(std::string_view text) { return path::expandingTilde(text); }

bool isSafeFolderName(std::string_view name) {
  if (name.empty() || name == "." || name == "..") return false;
  return name.find('/') == std::string_view::npos && name.find('\0') == std::string_view::npos;
}

std::string unusableWorkflowIDMessage(std::string_view workflowID) {
  return "The workflow id \"" + std::string(workflowID) + "\" cannot be used as a folder name.";
}

}  // namespace vesk::Paths
