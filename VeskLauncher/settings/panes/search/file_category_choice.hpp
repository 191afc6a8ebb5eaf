#pragma once
// What a file-type chip writes: the stored categories with `category` turned on or off,
// rebuilt in declaration order, each at most once, whatever order the user clicked in (and
// whatever duplicates or order a hand-edited file held). Pure; any thread.
#include <vector>

#include "search/file_category.hpp"

namespace vesk {

std::vector<FileCategory> choosingCategory(const std::vector<FileCategory>& stored, FileCategory category, bool on);

}  // namespace vesk
