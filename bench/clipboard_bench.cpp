// Clipboard history operations at a large size: 10,000 entries, a few of them pinned.
#include <benchmark/benchmark.h>

#include <string>

#include "content/clipboard_history.hpp"

namespace {

using vesk::ClipboardHistory;
using vesk::ClipboardItem;
using vesk::ClipboardKind;
using vesk::Date;

constexpr int kEntries = 10'000;
constexpr double kNow = 1740821400;

ClipboardItem entry(int n, double secondsAgo) {
  return ClipboardItem{"ID-" + std::to_string(n),
                       ClipboardKind::text,
                       "copied text number " + std::to_string(n) + " with caf\u00E9 in it",
                       {},
                       {},
                       {},
                       Date{kNow - secondsAgo},
                       n % 500 == 0};
}

ClipboardHistory fullHistory() {
  std::vector<ClipboardItem> items;
  items.reserve(kEntries);
  for (int n = 0; n < kEntries; ++n) items.push_back(entry(n, n * 60.0));
  return ClipboardHistory(std::move(items));
}

// A new text each time: the whole list is searched for a duplicate, then the oldest goes.
void BM_AddNewTextAtLimit(benchmark::State& state) {
  auto history = fullHistory();
  int next = kEntries;
  for (auto _ : state) {
    auto evicted = history.add(entry(next, -static_cast<double>(next)), kEntries);
    ++next;
    benchmark::DoNotOptimize(evicted);
  }
}
BENCHMARK(BM_AddNewTextAtLimit)->Unit(benchmark::kMicrosecond);

// Re-copying the oldest text: found at the end, moved to the front.
void BM_AddReCopiedOldestText(benchmark::State& state) {
  auto history = fullHistory();
  double later = 1;
  for (auto _ : state) {
    auto copy = history.items.back();
    copy.date = Date{kNow + later++};
    auto evicted = history.add(std::move(copy), kEntries);
    benchmark::DoNotOptimize(evicted);
  }
}
BENCHMARK(BM_AddReCopiedOldestText)->Unit(benchmark::kMicrosecond);

// Lowering the limit to half: 5,000 unpinned entries leave at once.
void BM_TrimToHalf(benchmark::State& state) {
  const auto start = fullHistory();
  for (auto _ : state) {
    state.PauseTiming();
    auto history = start;
    state.ResumeTiming();
    auto removed = history.trim(kEntries / 2);
    benchmark::DoNotOptimize(removed);
  }
}
BENCHMARK(BM_TrimToHalf)->Unit(benchmark::kMicrosecond);

// The hourly prune when nothing has expired: a pass over every entry.
void BM_PruneNothingExpired(benchmark::State& state) {
  auto history = fullHistory();
  vesk::ClipboardSettings settings;
  settings.maxItems = kEntries;
  for (auto _ : state) {
    auto removed = history.prune(settings, Date{kNow});
    benchmark::DoNotOptimize(removed);
  }
}
BENCHMARK(BM_PruneNothingExpired)->Unit(benchmark::kMicrosecond);

}  // namespace
