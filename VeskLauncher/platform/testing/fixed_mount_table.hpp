#pragma once
// A mount table that lists the folders a test gives it, or cannot be read when told so. Set it
// up before a call on another thread reads it.
#include "platform/mount_table.hpp"

namespace vesk::testing {

class FixedMountTable final : public MountTable {
 public:
  FixedMountTable() = default;
  explicit FixedMountTable(std::vector<std::filesystem::path> points) : points(std::move(points)) {}

  std::optional<std::vector<std::filesystem::path>> mountPoints() const override { return points; }

  std::optional<std::vector<std::filesystem::path>> points;
};

}  // namespace vesk::testing
