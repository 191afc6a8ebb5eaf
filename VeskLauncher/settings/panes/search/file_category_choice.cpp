/*
 * Rebuilds the list by walking all categories in declaration order instead of editing the stored
 * one, which is what sorts it and drops duplicates.
 */
#include "settings/panes/search/file_category_choice.hpp"

#include <algorithm>

namespace vesk {

std::vector<FileCategory> choosingCategory(const std::vector<FileCategory>& stored, FileCategory category, bool on) {
  const auto chosen = [&](FileCategory each) {
    // The clicked category takes the new state whatever was stored; the others keep theirs.
    if (each == category) return on;
    return std::find(stored.begin(), stored.end(), each) != stored.end();
  };
  std::vector<FileCategory> out;
  for (FileCategory each : kAllFileCategories) {
    if (chosen(each)) out.push_back(each);
  }
  return out;
}

}  // namespace vesk
