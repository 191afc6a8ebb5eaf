// The whole launcher's typing latency: from a keystroke in the search field to its rows in
// the result table (the engine's answer, the lines, the selection, the detail pane, the
// footer, and starting the file search), for a series of typed words, on the catalogs of
// launcher_bench.cpp and a live file index over 100,000 files on tmpfs. Between keystrokes
// the event loop runs, so file results arrive and are merged as while typing. The targets, on
// a quiet machine, are p50 under 0.5 ms and p99 under 1.5 ms (p99 under 3 ms while a build
// keeps every core busy); p50 and p99 are printed in microseconds beside both, with the load
// average the run saw, and a run that timed no keystroke meets nothing.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include <QApplication>
#include <QElapsedTimer>

#include "foundation/parallel_shares.hpp"
#include "launcher_harness.hpp"

namespace {

using namespace vesk;
using bench::Launcher;
using bench::spin;

constexpr int kFiles = 100'000;
constexpr double kTargetP50Micros = 500;
constexpr double kTargetP99Micros = 1500;
constexpr double kBusyTargetP99Micros = 3000;

bool filesAnswered = false;
Launcher* shared = nullptr;  // made by the first benchmark that types

Launcher& sharedLauncher() {
  if (shared == nullptr)
    shared = [] {
      auto* made = new Launcher(kFiles);
      // The first file search builds the index over the tree; typing is timed once it answers.
      made->type("report");
      filesAnswered = made->awaitFiles(60'000);
      if (!filesAnswered) std::fprintf(stderr, "launcher_typing_bench: the file index never answered\n");
      made->type("");
      return made;
    }();
  return *shared;
}

double worstP50 = 0;
double worstP99 = 0;
std::size_t timedKeystrokes = 0;

void BM_TypingSeries(benchmark::State& state) {
  static const std::vector<std::string> kWords = {"visual studio", "report quarterly", "terminal", "calendar notes",
                                                  "2+2",           "budget 2024"};
  Launcher& shown = sharedLauncher();
  std::vector<double> micros;
  for (auto _ : state) {
    for (const std::string& word : kWords) {
      for (std::size_t length = 1; length <= word.size(); ++length) {
        const std::string typed = word.substr(0, length);
        const auto start = std::chrono::steady_clock::now();
        shown.type(typed);
        micros.push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count());
        state.PauseTiming();
        spin(2);  // the event loop between keystrokes: file results, painting
        state.ResumeTiming();
      }
      shown.type("");
    }
  }
  if (micros.empty()) {
    state.SkipWithError("no keystroke was timed");
    return;
  }
  std::sort(micros.begin(), micros.end());
  auto percentile = [&](double p) { return micros[static_cast<std::size_t>(p * (micros.size() - 1))]; };
  state.counters["p50_us"] = percentile(0.50);
  state.counters["p99_us"] = percentile(0.99);
  state.counters["keystrokes"] = static_cast<double>(micros.size());
  worstP50 = std::max(worstP50, percentile(0.50));
  worstP99 = std::max(worstP99, percentile(0.99));
  timedKeystrokes += micros.size();
}
BENCHMARK(BM_TypingSeries)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication application(argc, argv);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  if (timedKeystrokes == 0 || !filesAnswered) {
    std::printf("Typing latency, keystroke to rows: %s, so no target is met\n",
                timedKeystrokes == 0 ? "no keystroke was timed" : "the file index never answered");
  } else {
    double load = 0;
    if (std::FILE* file = std::fopen("/proc/loadavg", "r")) {
      if (std::fscanf(file, "%lf", &load) != 1) load = 0;
      std::fclose(file);
    }
    std::printf(
        "Typing latency, keystroke to rows, over %zu keystrokes at a load of %.1f on %zu processors it may use: p50 "
        "%.0f us, p99 %.0f us\n",
        timedKeystrokes, load, processorsAvailable(), worstP50, worstP99);
    std::printf("  quiet machine: p50 under %.0f us and p99 under %.0f us: %s\n", kTargetP50Micros, kTargetP99Micros,
                worstP50 < kTargetP50Micros && worstP99 < kTargetP99Micros ? "met" : "NOT met");
    std::printf("  every core busy: p99 under %.0f us: %s\n", kBusyTargetP99Micros,
                worstP99 < kBusyTargetP99Micros ? "met" : "NOT met");
  }
  delete shared;
  return 0;
}
