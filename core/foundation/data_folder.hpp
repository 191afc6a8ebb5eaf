#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/set_aside.hpp"

namespace vesk::Paths {

// Why a folder cannot serve as a private folder of this user's.
struct FolderError {
  std::string message;
  bool operator==(const FolderError&) const = default;
};

// The product's data folder, worked out and made private (0700) on every call:
// ${XDG_DATA_HOME:-~/.local/share}/Vesk Launcher. When that cannot be used, a private
// per-user folder under the temporary folder (never one that is a symlink or someone else's).
std::filesystem::path dataDirectory();

// Where the data folder usually is, ${XDG_DATA_HOME:-~/.local/share}/Vesk Launcher, worked out
// from the environment alone (nothing is made or checked); empty when there is no home folder.
std::filesystem::path usualDataDirectory();

// The data folder as dataDirectory() chooses it, with the reason the usual folder was not
// used when the temporary one stands in for it; the programs show that reason at start.
struct DataFolderChoice {
  std::filesystem::path folder;
  std::optional<FolderError> refused;
};
DataFolderChoice chooseDataDirectory();

// Creates `folder` (and missing parents) with mode 0700, or makes an existing folder of ours
// 0700. A symbolic link to a folder of ours stays a link and its target becomes 0700. A
// folder owned by another user, a link to one, or anything that is not a folder is refused.
std::optional<FolderError> createPrivateDirectory(const std::filesystem::path& folder);

// A folder below the data folder, as createPrivateSubfolder left it.
struct PrivateSubfolder {
  std::optional<FolderError> problem;  // it could not be made: nothing may be written there
  std::vector<SetAsideFile> setAside;  // what stood where one of its folders should be
};

// Makes `relative` below `dataFolder` ("Clipboard", "Workflows/<id>") a private folder of ours
// (0700), each folder on the way too. No link is followed there: a symbolic link, a file or
// anything else standing where one of these folders should be is set aside like a damaged
// file, and a folder made in its place. `dataFolder` itself is made private as
// createPrivateDirectory does, and may be a link to a folder of ours.
PrivateSubfolder createPrivateSubfolder(const std::filesystem::path& dataFolder, const std::filesystem::path& relative);

// Whether a name from a file or a peer (a workflow id, an image file name) can be used as
// one entry of a folder: one path component, not empty, ".", ".." or holding a NUL.
bool isSafeFolderName(std::string_view name);
// The sentence that turns away a workflow whose id isSafeFolderName refuses.
std::string unusableWorkflowIDMessage(std::string_view workflowID);

// Paths in settings may begin with "~".
std::string expandingTilde(std::string_view path);

}  // namespace vesk::Paths
