/*
 * Answers each lookup from its own map, keyed by the exact path string, so a path can have icons
 * and still no description. Tests fill the public maps directly.
 */
#pragma once
// File types as a test sets them, by path; anything not set is unknown.
#include <map>

#include "platform/file_types.hpp"

namespace vesk::testing {

class FakeFileTypes final : public FileTypes {
 public:
  std::optional<std::string> typeDescription(const std::string& path) const override {
    auto found = descriptions.find(path);
    if (found == descriptions.end()) return std::nullopt;
    return found->second;
  }
  std::vector<std::string> iconNames(const std::string& path) const override {
    auto found = icons.find(path);
    return found == icons.end() ? std::vector<std::string>{} : found->second;
  }
  std::string displayName(const std::string& path) const override {
    // A path with no entry comes back whole: "/a/b.txt" gives "/a/b.txt", not "b.txt".
    auto found = displayNames.find(path);
    return found == displayNames.end() ? path : found->second;
  }

  std::map<std::string, std::string> descriptions;
  std::map<std::string, std::vector<std::string>> icons;
  std::map<std::string, std::string> displayNames;
};

}  // namespace vesk::testing
