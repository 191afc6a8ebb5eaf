#pragma once
// The facts rows of a file or folder in the detail pane: "Kind", then "Contains" for a
// folder or "Size" for a file, then "Modified" and "Created". What cannot be read is left
// out. Main thread only.
#include <string>
#include <vector>

#include "launcher/chrome/detail_content.hpp"
#include "platform/file_types.hpp"

namespace vesk {

std::vector<DetailMetadata> fileMetadata(const std::string& path, const FileTypes& fileTypes);

// "1 item", else the count and " items"; hidden entries (names beginning with ".") do not
// count, and a folder that cannot be listed counts 0.
std::string folderCountText(const std::string& folder);

}  // namespace vesk
