#include "platform/xdg/mount_trash_children.hpp"

#include <sys/wait.h>

#include "platform/xdg/child_end_watch.hpp"

namespace vesk::xdg {

MountTrashChildren::MountTrashChildren() : record_(std::make_shared<Record>()) {}

MountTrashChildren::Claim MountTrashChildren::claim(const std::filesystem::path& point) {
  const std::lock_guard lock(record_->mutex);
  const auto [child, taken] = record_->children.try_emplace(point);
  if (taken) return Claim::taken;
  if (!child->second.left) return Claim::stillAtWork;
  if (::waitpid(child->second.pid, nullptr, WNOHANG) == 0) return Claim::notAnswering;
  child->second = Child{};  // it ended: the file system is tried again
  return Claim::taken;
}

void MountTrashChildren::started(const std::filesystem::path& point, pid_t child) {
  const std::lock_guard lock(record_->mutex);
  record_->children[point].pid = child;
}

void MountTrashChildren::ended(const std::filesystem::path& point) {
  const std::lock_guard lock(record_->mutex);
  record_->children.erase(point);
}

void MountTrashChildren::left(const std::filesystem::path& point) {
  pid_t pid = 0;
  {
    const std::lock_guard lock(record_->mutex);
    Child& child = record_->children[point];
    child.left = true;
    pid = child.pid;
  }
  if (pid <= 0) return;
  // It is reaped under the lock and only while it is named here as left: a try that reaped it
  // first may have started a new child since, which can have the same process id. Where no
  // thread could wait for it, the next try reaps it.
  watchChildEnd(pid, [record = record_, point, pid] {
    const std::lock_guard lock(record->mutex);
    const auto child = record->children.find(point);
    if (child != record->children.end() && child->second.left && child->second.pid == pid &&
        ::waitpid(pid, nullptr, WNOHANG) == pid) {
      record->children.erase(child);
    }
  });
}

}  // namespace vesk::xdg
