#pragma once
// Where the vesk-mcp helper is: beside VeskLauncher, the program users run, since the build
// (bin/) and the install (the prefix's bin/) put both in one folder. Also whether it is usable
// there and whether this copy is the installed one. Pure or reads the file system; any thread.
#include <string>
#include <string_view>

namespace vesk {

struct HelperLocation {
  std::string path;             // the helper's full path
  std::string installedFolder;  // the install prefix's bin folder, no trailing slash

  bool operator==(const HelperLocation&) const = default;
};

// vesk-mcp beside the program users run; the installed folder of this build.
HelperLocation runningHelper();

// `programFolder`/vesk-mcp.
std::string helperPathIn(std::string_view programFolder);

// Whether `path` lies in `installedFolder` or below it: an exact, case-sensitive test of the
// folder followed by a slash.
bool isInstalledPath(std::string_view path, std::string_view installedFolder);

// Whether `path` is a regular file (after symbolic links) that this user may run.
bool isExecutableFile(const std::string& path);

}  // namespace vesk
