// One keystroke end to end: the launcher's results for a typed text on an engine filled like
// a well-used desktop (1,000 applications, 300 settings panes, the commands, 100 workflow
// entries, the eight web searches, 200 clipboard entries, 500 snippets, 4,000 learned query
// keys). Each iteration is timed on its own; p50 and p99 are reported in microseconds.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "desktop_catalogs.hpp"
#include "search/search_engine.hpp"

namespace {

using namespace vesk;

// Built once and shared by every benchmark.
struct Desktop {
  Desktop() : knowledge(std::make_shared<KnowledgeBase>()), engine(SearchSettings::defaults(), knowledge) {
    bench::fillDesktop(engine, *knowledge);
  }

  std::shared_ptr<KnowledgeBase> knowledge;
  SearchEngine engine;
};

Desktop& desktop() {
  static Desktop shared;
  return shared;
}

void keystroke(benchmark::State& state, std::string text, std::optional<LauncherMode> mode) {
  const SearchEngine& engine = desktop().engine;
  std::vector<double> micros;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    LauncherResults results = engine.launcherResults(text, mode, Date::now());
    benchmark::DoNotOptimize(results);
    micros.push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count());
  }
  std::sort(micros.begin(), micros.end());
  auto percentile = [&](double p) { return micros[static_cast<std::size_t>(p * (micros.size() - 1))]; };
  state.counters["p50_us"] = percentile(0.50);
  state.counters["p99_us"] = percentile(0.99);
}

// The typing series, each prefix a keystroke of its own.
void BM_TypingSeries(benchmark::State& state) {
  static const std::array<const char*, 5> kSeries = {"v", "vi", "vis", "visu", "visual"};
  keystroke(state, kSeries[static_cast<std::size_t>(state.range(0))], std::nullopt);
}
BENCHMARK(BM_TypingSeries)->DenseRange(0, 4)->Unit(benchmark::kMicrosecond);

void BM_Calculation(benchmark::State& state) { keystroke(state, "2+2", std::nullopt); }
BENCHMARK(BM_Calculation)->Unit(benchmark::kMicrosecond);

void BM_WebKeyword(benchmark::State& state) { keystroke(state, "g cats", std::nullopt); }
BENCHMARK(BM_WebKeyword)->Unit(benchmark::kMicrosecond);

void BM_ClipboardMode(benchmark::State& state) { keystroke(state, "vis", LauncherMode::clipboard); }
BENCHMARK(BM_ClipboardMode)->Unit(benchmark::kMicrosecond);

}  // namespace
