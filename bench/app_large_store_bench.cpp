// A 200 MB "snippets.json": reading it, and the model's whole start over it (the search
// catalog included): how long each takes and the most memory it holds (peak resident
// memory, reset before each run); and how long a quit takes when nothing changed the file.
// Targets: reading within about three times the file's size, a quit under 2 s.
#include <benchmark/benchmark.h>

#include <chrono>
#include <fstream>
#include <memory>
#include <string>

#include "../tests/support/temp_folder.hpp"
#include "model/app_model.hpp"
#include "peak_resident.hpp"
#include "platform/testing/fake_folder_watcher.hpp"
#include "platform/testing/fake_scheduler.hpp"
#include "platform/testing/fixed_input_trust.hpp"

namespace {

constexpr std::size_t kMiB = 1024 * 1024;
// This is 209,715,200 bytes; split over 20 collections, it gives each about 10 MiB.
constexpr std::size_t kFileBytes = 200 * kMiB;
constexpr int kCollections = 20;

// Writes the store as the application writes it (two-space indents, sorted keys), snippet by
// snippet, so that making it needs next to no memory.
std::size_t writeLargeStore(const std::filesystem::path& file) {
  std::ofstream out(file, std::ios::binary);
  const std::string content(400, 'x');
  std::size_t written = 0;
  std::size_t snippets = 0;
  // All output has to pass through put, because the byte count it keeps decides when each
  // collection is full.
  auto put = [&](const std::string& text) {
    out << text;
    written += text.size();
  };
  put("[\n");
  for (int c = 0; c < kCollections; ++c) {
    // The separating comma is written before every collection except the first, so none trails
    // after the last.
    put(std::string(c == 0 ? "" : ",\n") + "  {\n    \"excludedBundleIDs\": [],\n    \"id\": \"C-" + std::to_string(c) +
        "\",\n    \"isEnabled\": true,\n    \"name\": \"Collection " + std::to_string(c) +
        "\",\n    \"prefix\": \";\",\n    \"snippets\": [\n");
    // The limit is a running total for the whole file: collection 0 fills up to 10 MiB, collection
    // 1 to 20 MiB, collection 19 to 200 MiB. A collection may overshoot by part of a snippet, but
    // the next one then starts from there, so the excess does not add up.
    for (bool first = true; written < kFileBytes * static_cast<std::size_t>(c + 1) / kCollections; first = false) {
      // Numbering runs on across collections, which keeps ids and keywords unique in the whole
      // file. The number is padded to 24 digits in the id: 7 becomes 23 zeros and a 7.
      std::string n = std::to_string(snippets++);
      put(std::string(first ? "" : ",\n") + "      {\n        \"autoExpands\": true,\n        \"content\": \"Line " +
          n + " " + content + "\",\n        \"createdByAgent\": false,\n        \"id\": \"0000" +
          std::string(24 - n.size(), '0') + n + "-AAAA\",\n        \"isEnabled\": true,\n        \"keyword\": \"k" + n +
          "\",\n        \"name\": \"Snippet " + n + "\",\n        \"pendingReview\": false\n      }");
    }
    put("\n    ],\n    \"suffix\": \"\"\n  }");
  }
  put("\n]\n");
  // The benchmarks compare this count with what they load, to notice a store that was read only in
  // part.
  return snippets;
}

using vesk::bench::peakResidentMiB;
using vesk::bench::resetPeakResident;

// Declared ahead of the model where it is used, so the services outlive the model built on them.
struct Doubles {
  vesk::testing::FakeScheduler scheduler;
  vesk::testing::FakeFolderWatcher watcher;
  vesk::testing::FixedInputTrust trust;
};

void BM_ReadA200MBStore(benchmark::State& state) {
  vesk::testing::TempFolder folder;
  std::size_t snippets = writeLargeStore(folder / "snippets.json");
  for (auto _ : state) {
    // Reset after the file is written, so making the store does not count towards the peak.
    resetPeakResident();
    vesk::JSONFileStore<std::vector<vesk::SnippetCollection>> store("snippets.json", folder.path());
    auto collections = store.read();
    state.counters["peak_MiB"] = peakResidentMiB();
    std::size_t loaded = 0;
    // The peak is read before this point because value_or copies the whole list. A failed read
    // yields an empty list, so the count is 0 and the check below reports it.
    for (const auto& collection : collections.value_or(std::vector<vesk::SnippetCollection>{}))
      loaded += collection.snippets.size();
    if (loaded != snippets) state.SkipWithError("the store was not read whole");
  }
}
// One iteration is fixed, since the library would otherwise choose the number of runs itself.
BENCHMARK(BM_ReadA200MBStore)->Iterations(1)->Unit(benchmark::kSecond);

void BM_StartOverA200MBStore(benchmark::State& state) {
  vesk::testing::TempFolder folder;
  std::size_t snippets = writeLargeStore(folder / "snippets.json");
  Doubles doubles;
  for (auto _ : state) {
    resetPeakResident();
    auto start = std::chrono::steady_clock::now();
    vesk::AppModel model({folder.path(), doubles.scheduler, doubles.watcher, doubles.trust});
    // This counter covers the constructor alone. The benchmark's own time also includes the
    // counting below and the model's destruction at the end of the iteration.
    state.counters["seconds"] = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    state.counters["peak_MiB"] = peakResidentMiB();
    std::size_t loaded = 0;
    for (const auto& collection : model.snippetCollections.get()) loaded += collection.snippets.size();
    if (loaded != snippets) state.SkipWithError("the store was not read whole");
  }
  // Taken from the real file and in the same unit as peak_MiB, so the two can be divided directly.
  state.counters["file_MiB"] = static_cast<double>(std::filesystem::file_size(folder / "snippets.json")) / kMiB;
}
BENCHMARK(BM_StartOverA200MBStore)->Iterations(1)->Unit(benchmark::kSecond);

void BM_QuitWithNoChangeToA200MBStore(benchmark::State& state) {
  vesk::testing::TempFolder folder;
  writeLargeStore(folder / "snippets.json");
  Doubles doubles;
  // The model is loaded outside the loop and nothing edits it afterwards, so only saveAll over
  // unchanged data is timed.
  auto model = std::make_unique<vesk::AppModel>(
      vesk::AppModelServices{folder.path(), doubles.scheduler, doubles.watcher, doubles.trust});
  for (auto _ : state) model->saveAll();
}
BENCHMARK(BM_QuitWithNoChangeToA200MBStore)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
