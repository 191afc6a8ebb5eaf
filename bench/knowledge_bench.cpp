// The knowledge base at its largest: 4,000 stored query keys.
#include <memory>
#include <random>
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

// 4,000 keys as typing leaves them: beginnings of many different words, each made distinct
// by a number, so that one typed letter relates to a few of them and a word to fewer.
KnowledgeBase::Snapshot typedSnapshot() {
  static const char* const kWords[] = {"visual",  "studio",   "report",  "quarterly", "terminal", "calendar",
                                       "notes",   "budget",   "mail",    "music",     "photos",   "settings",
                                       "safari",  "files",    "maps",    "weather",   "clock",    "system",
                                       "display", "keyboard", "network", "printer"};
  std::mt19937 random(20261214);
  KnowledgeBase::Snapshot snapshot;
  for (int i = 0; i < static_cast<int>(KnowledgeBase::kMaximumQueryKeys); ++i) {
    std::string word = kWords[random() % std::size(kWords)];
    word.resize(1 + random() % word.size());
    snapshot.entries[word + "#" + std::to_string(i)]["app:" + std::to_string(random() % 1000)] = {
        1, kNow.adding(-86400.0 * static_cast<double>(random() % 60))};
  }
  return snapshot;
}

void BM_BoostsForTypedTextOverFourThousandKeys(benchmark::State& state, const char* typed) {
  KnowledgeBase base(typedSnapshot());
  for (auto _ : state) benchmark::DoNotOptimize(base.boosts(typed, kNow));
}
BENCHMARK_CAPTURE(BM_BoostsForTypedTextOverFourThousandKeys, one_letter, "v")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_BoostsForTypedTextOverFourThousandKeys, word, "terminal")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_BoostsForTypedTextOverFourThousandKeys, two_words, "report quarterly")
    ->Unit(benchmark::kMicrosecond);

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
