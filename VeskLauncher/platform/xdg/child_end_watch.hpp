#pragma once
// Waits, on a thread of its own, for a child process that was killed and not waited for to end.
// One held in the kernel by a file system that does not answer ends only when that file system
// lets go of it, which may be never: the thread is never joined, and goes with the process at
// its end. Any thread; never blocks.
#include <sys/types.h>

#include <functional>

namespace vesk::xdg {

// Calls `ended` on the waiting thread once `child` has ended, without reaping it: `ended` reaps
// it (waitpid) with whatever it must know first. False when no thread could be started; the
// child is then not watched.
bool watchChildEnd(pid_t child, std::function<void()> ended);

}  // namespace vesk::xdg
