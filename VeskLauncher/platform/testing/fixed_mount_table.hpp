#pragma once
// A mount table that lists the folders a test gives it, or cannot be read when told so. Set it
// up before a call on another thread reads it.
#include <map>

#include "platform/mount_table.hpp"

namespace vesk::testing {

class FixedMountTable final : public MountTable {
 public:
  FixedMountTable() = default;
  explicit FixedMountTable(std::vector<std::filesystem::path> points) : points(std::move(points)) {}

  // Each listed folder as a local file system, unless `types` names its type.
  std::optional<std::vector<MountedFileSystem>> fileSystems() const override {
    if (!points) return std::nullopt;
    std::vector<MountedFileSystem> out;
    for (const std::filesystem::path& point : *points) {
      auto type = types.find(point);
      out.push_back({point, type == types.end() ? "ext4" : type->second});
    }
    return out;
  }

  std::optional<std::vector<std::filesystem::path>> points;
  std::map<std::filesystem::path, std::string> types;
};

}  // namespace vesk::testing
