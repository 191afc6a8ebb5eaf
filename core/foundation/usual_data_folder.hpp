#pragma once
// Where the data folder usually is, worked out from the environment's values alone. The
// application and the program users run both name the request socket after it. It stays apart
// from data_folder.cpp, which may read the password database: the program users run is linked
// statically and reads none.
#include <filesystem>
#include <string_view>

namespace vesk::Paths {

// The data folder's own name, below the folder of the user's data.
inline constexpr std::string_view kDataFolderName = "Vesk Launcher";

// ${XDG_DATA_HOME:-<home>/.local/share}/Vesk Launcher for the given values: an XDG_DATA_HOME
// that is null or not an absolute path counts as unset. Empty when XDG_DATA_HOME is unset and
// `home` is not an absolute path, or is the root folder.
std::filesystem::path usualDataDirectoryFrom(const char* xdgDataHome, std::string_view home);

}  // namespace vesk::Paths
