#pragma once
#include <filesystem>
#include <string>
#include <string_view>

namespace vesk::Paths {

// The product's data folder, worked out and created (0700) on every call:
// ${XDG_DATA_HOME:-~/.local/share}/Vesk Launcher. When that cannot be made, a private
// per-user folder under the temporary folder (never one that is a symlink or someone else's).
std::filesystem::path dataDirectory();

// Creates `folder` (and missing parents) with mode 0700 for the folders it makes.
// True when it exists as a folder afterwards.
bool createPrivateDirectory(const std::filesystem::path& folder);

// Whether a name from a file or a peer (a workflow id, an image file name) can be used as
// one entry of a folder: one path component, not empty, ".", ".." or holding a NUL.
bool isSafeFolderName(std::string_view name);
// The sentence that turns away a workflow whose id isSafeFolderName refuses.
std::string unusableWorkflowIDMessage(std::string_view workflowID);

// Paths in settings may begin with "~".
std::string expandingTilde(std::string_view path);

}  // namespace vesk::Paths
