/*
 * Gets from one program's path to the other's by stepping from its folder through a path given by
 * a macro and keeping the file name. Any ".." is folded in the text alone, without looking at the
 * disk.
 */
#include "platform/program_folders.hpp"

#include <system_error>

namespace vesk {

std::filesystem::path applicationProgramOf(const std::filesystem::path& launcherProgram) {
  return (launcherProgram.parent_path() / VESK_APPLICATION_FROM_LAUNCHER / launcherProgram.filename())
      .lexically_normal();
}

std::filesystem::path launcherProgramOf(const std::filesystem::path& applicationProgram) {
  return (applicationProgram.parent_path() / VESK_LAUNCHER_FROM_APPLICATION / applicationProgram.filename())
      .lexically_normal();
}

std::filesystem::path thisExecutable() {
  std::error_code error;
  auto path = std::filesystem::read_symlink("/proc/self/exe", error);
  return error ? std::filesystem::path() : path;
}

}  // namespace vesk
