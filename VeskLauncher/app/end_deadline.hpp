#pragma once
// The bound on the end of the process. Once the stores are saved and what a next start needs
// is let go (the bus name, the request socket, the data folder's lock), the rest of the end
// (the services' destructors and the threads they wait for, Qt's and the run time's own ends)
// gets a few seconds; past them the process ends at once, saying on standard error what was
// still running. So Quit never waits on a thread stuck in the file system, a process that
// never ends or a bus peer that never answers. Any thread.
#include <chrono>
#include <string>

namespace vesk {

// How long the orderly end may take: a healthy one takes a few milliseconds.
inline constexpr std::chrono::milliseconds kOrderlyEndBound{3000};

// Ends the process with `status` once `bound` has passed, unless it has ended by then. Called
// once, as the orderly end begins; nothing undoes it.
void boundTheEnd(std::chrono::milliseconds bound, int status);

// What this process still runs besides the calling thread, in words for standard error: each
// other thread by its name and, where the system says, the kernel function it waits in, and
// each child process by its name and id; the same thread description is counted, not
// repeated. Empty when nothing else runs.
std::string workStillRunning();

}  // namespace vesk
