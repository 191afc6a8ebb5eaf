#pragma once
// Where the vesk-mcp helper is: beside the running application's executable, since the build
// (bin/) and the install (the prefix's bin/) put both programs in one folder. Also whether
// it is usable there and whether this copy is the installed one. Main thread only for
// runningHelper() (it asks QCoreApplication); the rest is pure or reads the file system.
#include <string>
#include <string_view>

namespace vesk {

struct HelperLocation {
  std::string path;             // the helper's full path
  std::string installedFolder;  // the install prefix's bin folder, no trailing slash

  bool operator==(const HelperLocation&) const = default;
};

// vesk-mcp in the folder of this process's executable; the installed folder of this build.
HelperLocation runningHelper();

// `programFolder`/vesk-mcp.
std::string helperPathIn(std::string_view programFolder);

// Whether `path` lies in `installedFolder` or below it: an exact, case-sensitive test of the
// folder followed by a slash.
bool isInstalledPath(std::string_view path, std::string_view installedFolder);

// Whether `path` is a regular file (after symbolic links) that this user may run.
bool isExecutableFile(const std::string& path);

}  // namespace vesk
