#pragma once
// The child processes that empty other file systems' Trash, by mount point, across every Empty
// Trash of the application. A file system that did not answer can hold its child in the kernel
// for good, where no signal reaches it; while that child is there, a new try leaves that file
// system alone at once instead of leaving one more stuck process. A child killed and left is
// reaped whenever it ends, on a thread that waits for it alone. Any thread; shared by the
// emptyings, which may outlive the workspace that made it, and its record of the children by the
// threads that wait for them, which may outlive both.
#include <sys/types.h>

#include <filesystem>
#include <map>
#include <memory>
#include <mutex>

namespace vesk::xdg {

class MountTrashChildren {
 public:
  MountTrashChildren();

  // What a try at the Trash of one file system finds.
  enum class Claim {
    taken,         // no child is there: this try's child may start
    stillAtWork,   // the child of another try is emptying it now
    notAnswering,  // the child of an earlier try was left stuck there and is still alive
  };

  // Takes the mount point for one try unless a child is there; a child left stuck that has
  // ended meanwhile, and was not reaped yet, is reaped now, and the file system is tried again.
  Claim claim(const std::filesystem::path& point);
  // The try that took `point` started `child`.
  void started(const std::filesystem::path& point, pid_t child);
  // Its child was reaped, or never started: the mount point is free.
  void ended(const std::filesystem::path& point);
  // Its child was killed and not waited for; it stays named here until it ends, and is reaped
  // then, whenever that is.
  void left(const std::filesystem::path& point);

 private:
  struct Child {
    pid_t pid = 0;      // none yet while the try starts it
    bool left = false;  // killed, not waited for
  };
  struct Record {
    std::mutex mutex;
    std::map<std::filesystem::path, Child> children;
  };

  std::shared_ptr<Record> record_;
};

}  // namespace vesk::xdg
