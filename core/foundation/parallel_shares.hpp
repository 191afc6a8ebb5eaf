#pragma once
// Splitting work over a range of indices into contiguous shares run side by side, for loops
// long enough that threads pay for starting. Any thread may call; the call returns once
// every share is done.
#include <cstddef>
#include <functional>

namespace vesk {

// The processors this process may run on (as taskset or cgroups allow), at least 1.
std::size_t processorsAvailable();

// How many shares `count` items make when no share may hold fewer than `leastPerShare`
// (at least 1, at most `most`).
std::size_t shareCount(std::size_t count, std::size_t leastPerShare, std::size_t most);

// Calls `work(share, begin, end)` for `shares` contiguous shares of [0, count), about equal
// in size and in order of index. The calling thread and up to `helpers` threads kept for
// such calls take the shares one at a time; the caller never waits for a helper to wake, so
// on a busy machine a helper the system wakes late finds the shares done.
void inShares(std::size_t count, std::size_t shares, std::size_t helpers,
              const std::function<void(std::size_t share, std::size_t begin, std::size_t end)>& work);

}  // namespace vesk
