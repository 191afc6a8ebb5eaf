#pragma once
// How this copy of the application came to be where it is, as its place tells: installed by
// the system's package manager (under /usr, apart from /usr/local, which the file-system
// hierarchy leaves to packages), run from the build folder it was built in (beside CMake's
// CMakeCache.txt), or installed in a prefix of its own. Any thread; installationOf reads the
// file system.
#include <filesystem>

namespace vesk {

struct Installation {
  enum class Kind { systemPackage, buildFolder, prefix };
  Kind kind = Kind::systemPackage;
  // The build folder or the prefix; empty for a package.
  std::filesystem::path folder;

  bool operator==(const Installation&) const = default;
};

// The installation of the program users run, given its path (…/bin/VeskLauncher).
Installation installationOf(const std::filesystem::path& launcherProgram);

}  // namespace vesk
