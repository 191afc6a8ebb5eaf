/*
 * Builds the helper's path from the launcher program's folder and tests paths, once by comparing
 * text alone and once by asking the file system.
 */
#include "settings/panes/agents/helper_location.hpp"

#include <unistd.h>

#include <filesystem>
#include <system_error>

#include "platform/program_folders.hpp"

namespace vesk {

HelperLocation runningHelper() {
  return {helperPathIn(launcherProgramOf(thisExecutable()).parent_path().string()), VESK_INSTALL_BINDIR};
}

std::string helperPathIn(std::string_view programFolder) {
  std::string path(programFolder);
  if (!path.ends_with('/')) path += '/';
  return path + "vesk-mcp";
}

bool isInstalledPath(std::string_view path, std::string_view installedFolder) {
  std::string folder(installedFolder);
  // Without the slash, "/usr/bin" would also match "/usr/binary/vesk-mcp".
  if (!folder.ends_with('/')) folder += '/';
  return path.starts_with(folder);
}

bool isExecutableFile(const std::string& path) {
  std::error_code error;
  // The error_code overload makes a missing file give false instead of throwing. The type is
  // tested too, since folders can also pass X_OK.
  return std::filesystem::is_regular_file(path, error) && ::access(path.c_str(), X_OK) == 0;
}

}  // namespace vesk
