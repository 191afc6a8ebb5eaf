#include "platform/installation.hpp"

#include <system_error>

namespace vesk {

Installation installationOf(const std::filesystem::path& launcherProgram) {
  // The program lies in bin/ of its prefix, as of the build folder.
  const std::filesystem::path folder = launcherProgram.lexically_normal().parent_path().parent_path();
  std::error_code error;
  if (std::filesystem::is_regular_file(folder / "CMakeCache.txt", error))
    return {Installation::Kind::buildFolder, folder};
  const std::filesystem::path relative = launcherProgram.lexically_normal().lexically_relative("/usr");
  const bool underUsr = !relative.empty() && *relative.begin() != "..";
  if (underUsr && *relative.begin() != "local") return {Installation::Kind::systemPackage, {}};
  return {Installation::Kind::prefix, folder};
}

}  // namespace vesk
