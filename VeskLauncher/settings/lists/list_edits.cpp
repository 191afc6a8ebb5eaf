#include "settings/lists/list_edits.hpp"

#include <algorithm>

namespace vesk {

std::vector<std::string> appendingAbsent(std::vector<std::string> list, const std::vector<std::string>& chosen) {
  for (const auto& entry : chosen) {
    if (std::find(list.begin(), list.end(), entry) == list.end()) list.push_back(entry);
  }
  return list;
}

std::vector<std::string> removingEvery(std::vector<std::string> list, const std::string& entry) {
  std::erase(list, entry);
  return list;
}

}  // namespace vesk
