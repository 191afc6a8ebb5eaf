#pragma once
// Folders the user picked, added to a settings list of paths the way the settings store
// them: a folder inside `home` written with "~" ("~" for the home folder itself), anything
// else as its absolute path; appended in the order picked, skipping a text already listed.
// Pure; any thread.
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace vesk {

std::vector<std::string> addingFolders(std::vector<std::string> list, const std::vector<std::filesystem::path>& chosen,
                                       std::string_view home);

}  // namespace vesk
