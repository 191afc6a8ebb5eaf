/*
 * Edits lists of texts by exact comparison, keeping the order of what remains; two functions
 * return a changed copy, the third changes the caller's list.
 */
#include "settings/lists/list_edits.hpp"

#include <algorithm>

namespace vesk {

std::vector<std::string> appendingAbsent(std::vector<std::string> list, const std::vector<std::string>& chosen) {
  for (const auto& entry : chosen) {
    // The growing list is searched, so repeats within `chosen` are dropped too: {a} with {b, b, a}
    // gives {a, b}.
    if (std::find(list.begin(), list.end(), entry) == list.end()) list.push_back(entry);
  }
  return list;
}

std::vector<std::string> removingEvery(std::vector<std::string> list, const std::string& entry) {
  std::erase(list, entry);
  return list;
}

bool removeIfStillAt(std::vector<std::string>& list, std::size_t position, const std::string& entry) {
  if (position >= list.size() || list[position] != entry) return false;
  list.erase(list.begin() + static_cast<std::ptrdiff_t>(position));
  return true;
}

}  // namespace vesk
