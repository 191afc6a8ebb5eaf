#include "platform/xdg/mount_trash_children.hpp"

#include <sys/wait.h>

namespace vesk::xdg {

MountTrashChildren::Claim MountTrashChildren::claim(const std::filesystem::path& point) {
  const std::lock_guard lock(mutex_);
  const auto [child, taken] = children_.try_emplace(point);
  if (taken) return Claim::taken;
  if (!child->second.left) return Claim::stillAtWork;
  if (::waitpid(child->second.pid, nullptr, WNOHANG) == 0) return Claim::notAnswering;
  child->second = Child{};  // it ended (or was reaped elsewhere): the file system is tried again
  return Claim::taken;
}

void MountTrashChildren::started(const std::filesystem::path& point, pid_t child) {
  const std::lock_guard lock(mutex_);
  children_[point].pid = child;
}

void MountTrashChildren::ended(const std::filesystem::path& point) {
  const std::lock_guard lock(mutex_);
  children_.erase(point);
}

void MountTrashChildren::left(const std::filesystem::path& point) {
  const std::lock_guard lock(mutex_);
  children_[point].left = true;
}

}  // namespace vesk::xdg
