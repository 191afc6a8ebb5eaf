#include "foundation/parallel_shares.hpp"

#include <sched.h>

#include <algorithm>
#include <thread>
#include <vector>

namespace vesk {

std::size_t processorsAvailable() {
  cpu_set_t set;
  if (::sched_getaffinity(0, sizeof set, &set) != 0) return std::max(std::thread::hardware_concurrency(), 1u);
  return static_cast<std::size_t>(std::max(CPU_COUNT(&set), 1));
}

std::size_t shareCount(std::size_t count, std::size_t leastPerShare, std::size_t most) {
  return std::clamp<std::size_t>(count / std::max<std::size_t>(leastPerShare, 1), 1, std::max<std::size_t>(most, 1));
}

void inShares(std::size_t count, std::size_t shares,
              const std::function<void(std::size_t share, std::size_t begin, std::size_t end)>& work) {
  shares = std::max<std::size_t>(shares, 1);
  auto boundary = [&](std::size_t share) { return count / shares * share + std::min(share, count % shares); };
  std::vector<std::jthread> others;
  others.reserve(shares - 1);
  for (std::size_t share = 1; share < shares; ++share)
    others.emplace_back([&work, share, begin = boundary(share), end = boundary(share + 1)] { work(share, begin, end); });
  work(0, 0, boundary(1));
}

}  // namespace vesk
