#pragma once
// The user's own themes on disk: "themes.json" in the data folder, a JSON array of themes in
// the order the user made them. Built-in themes are never written to it.
#include <vector>

#include "content/theme.hpp"
#include "foundation/json_file_store.hpp"

namespace vesk {

inline constexpr const char* kThemesFileName = "themes.json";
using ThemesFileStore = JSONFileStore<std::vector<Theme>>;

}  // namespace vesk
