// The knowledge base at its largest: 4,000 stored query keys.
#include <memory>
#include <string>

#include <benchmark/benchmark.h>

#include "search/knowledge_base.hpp"

namespace {

using vesk::Date;
using vesk::KnowledgeBase;

const Date kNow = Date::fromSeconds(1'700'000'000);

// `keys` queries that all begin with "safari", each with two picks of different ages.
KnowledgeBase::Snapshot fullSnapshot(int keys) {
  KnowledgeBase::Snapshot snapshot;
  for (int i = 0; i < keys; ++i) {
    auto& items = snapshot.entries["safari " + std::to_string(i)];
    items["item " + std::to_string(i % 500)] = {3, kNow.adding(-i * 60.0)};
    items["item " + std::to_string((i + 1) % 500)] = {1, kNow.adding(-i * 3600.0)};
  }
  return snapshot;
}

// Every stored key begins with the typed one, so every entry is weighed and summed.
void BM_BoostsOverFourThousandRelatedKeys(benchmark::State& state) {
  KnowledgeBase base(fullSnapshot(KnowledgeBase::kMaximumQueryKeys));
  for (auto _ : state) benchmark::DoNotOptimize(base.boosts("Safari", kNow));
}
BENCHMARK(BM_BoostsOverFourThousandRelatedKeys)->Unit(benchmark::kMicrosecond);

// The 4,001st key: the pick itself plus pruning the 401 least recently used keys.
void BM_RecordThatPrunes(benchmark::State& state) {
  const auto snapshot = fullSnapshot(KnowledgeBase::kMaximumQueryKeys);
  for (auto _ : state) {
    state.PauseTiming();
    auto base = std::make_unique<KnowledgeBase>(snapshot);
    state.ResumeTiming();
    base->record("a new query", "item 1", kNow);
    state.PauseTiming();
    base.reset();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_RecordThatPrunes)->Unit(benchmark::kMicrosecond);

}  // namespace
