#pragma once
// The user's own themes on disk: "themes.json" in the data folder, a JSON array of themes in
// the order the user made them. Built-in themes are never written to it.
#include <cstdint>
#include <vector>

#include "content/theme.hpp"
#include "foundation/json_file_store.hpp"

namespace vesk {

inline constexpr const char* kThemesFileName = "themes.json";
// A theme takes about a kilobyte; a larger file than this is set aside unread.
inline constexpr std::uint64_t kThemesFileMaxBytes = std::uint64_t{16} << 20;
using ThemesFileStore = JSONFileStore<std::vector<Theme>>;

}  // namespace vesk
