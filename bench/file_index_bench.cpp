// The file index against its targets: crawling 250,000 files on tmpfs in under 2 s and under
// 80 MB resident, and one name query over 1,000,000 indexed paths in under 10 ms. The figures
// are printed beside the targets after the benchmark table.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <variant>

#include "platform/file_index/crawler.hpp"
#include "platform/file_index/metadata_query_parser.hpp"
#include "platform/file_index/name_query.hpp"
#include "search/query_parser.hpp"
#include "synthetic_file_tree.hpp"

namespace {

using namespace vesk;
using namespace vesk::fileindex;

// The second number in statm is the resident size in pages: 20,480 pages of 4,096 bytes give 80
// MB. If the file can't be read, the result is 0.
double residentMegabytes() {
  std::ifstream statm("/proc/self/statm");
  long pages = 0, resident = 0;
  statm >> pages >> resident;
  return static_cast<double>(resident) * static_cast<double>(::sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

// A tree of 250,000 files on tmpfs (/dev/shm), made once for the process.
const std::string& tmpfsTree() {
  // The process id in the path keeps two runs at the same time out of each other's tree. Without
  // /dev/shm the tree goes to /tmp, which need not be tmpfs.
  static const std::string root = [] {
    const std::string base = std::filesystem::exists("/dev/shm") ? "/dev/shm" : "/tmp";
    std::string path = base + "/vesk-index-bench-" + std::to_string(::getpid());
    std::filesystem::create_directories(path);
    bench::makeSyntheticTree(path, 250'000);
    std::atexit([] { std::filesystem::remove_all(tmpfsTree()); });
    return path;
  }();
  return root;
}

// Stays 0 when a filter leaves the crawl out, which main takes as the sign to print no crawl
// figures.
double worstCrawlSeconds = 0;
double crawlResidentMegabytes = 0;  // the whole process with the index built

void BM_CrawlTmpfs250k(benchmark::State& state) {
  // Fetched before the loop, so writing the files on first use is not timed.
  const std::string& root = tmpfsTree();
  for (auto _ : state) {
    const double before = residentMegabytes();
    // A new index for each pass, so every crawl starts from nothing. The crawler is declared after
    // it and so is destroyed first, while the index it refers to still exists.
    auto index = std::make_unique<NameIndex>();
    Crawler::Options options;
    options.recentListPath = root + "/none.xbel";
    Crawler crawler(*index, options);
    // This clock covers only the listing. The benchmark's own time also includes building and
    // destroying the index and reading statm.
    const auto started = std::chrono::steady_clock::now();
    crawler.ensureFolder(root);
    crawler.listAll();
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    worstCrawlSeconds = std::max(worstCrawlSeconds, seconds);
    crawlResidentMegabytes = std::max(crawlResidentMegabytes, residentMegabytes());
    state.counters["entries"] = static_cast<double>(index->liveCount());
    state.counters["watches"] = static_cast<double>(crawler.watchCount());
    // Counters are overwritten on each pass and show the last crawl, while the two globals keep
    // the worst.
    state.counters["index_MB"] = residentMegabytes() - before;
  }
}
// Registered first, so by default it runs before the million paths exist and they don't count
// towards the resident size.
BENCHMARK(BM_CrawlTmpfs250k)->Unit(benchmark::kMillisecond)->Iterations(3);

struct MillionPaths {
  MillionPaths() { root = bench::fillSyntheticIndex(index, "/home/bench", 1'000'000); }
  NameIndex index;
  EntryId root;
};

// Built by the first name query and shared by the later ones; a run of the crawl alone never pays
// for it.
const MillionPaths& millionPaths() {
  static const MillionPaths paths;
  return paths;
}

// Each benchmark's mean from its last run (Google Benchmark runs it once or more to size the
// final run, which comes last).
std::map<std::string, double> queryMilliseconds;

void nameQuery(benchmark::State& state, const char* term) {
  const MillionPaths& paths = millionPaths();
  // Parsed once, outside the timing. The term must yield a query, and std::get throws if the
  // parser returns another alternative.
  const MetadataPredicate predicate =
      std::get<MetadataPredicate>(parseMetadataQuery(*QueryParser::spotlightQuery(term, "kMDItemDisplayName")));
  std::size_t hits = 0;
  double total = 0;
  for (auto _ : state) {
    const auto started = std::chrono::steady_clock::now();
    const NameQueryResult result = runNameQuery(paths.index, predicate, {paths.root}, 120);
    // Stops before the result is destroyed, so freeing the hits is left out of the mean.
    total += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count();
    hits = result.hits.size();
    benchmark::DoNotOptimize(result.hits.data());
  }
  queryMilliseconds[term] = total / static_cast<double>(state.iterations());
  state.counters["hits"] = static_cast<double>(hits);
}
// The term is also the key in queryMilliseconds, so two captures with the same term would share
// one summary line.
BENCHMARK_CAPTURE(nameQuery, OneRareWord, "thes")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(nameQuery, OneCommonLetter, "r")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(nameQuery, TwoWords, "quar rep")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(nameQuery, AccentedWord, "resume")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(nameQuery, NoMatch, "zebra")->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  // Verdicts use the unrounded figures: a crawl of 1.996 s prints as 2.00 s and is still met. A
  // missed goal does not change the exit code.
  auto verdict = [](bool met) { return met ? "met" : "not met"; };
  if (worstCrawlSeconds > 0) {
    std::printf("crawl of 250,000 files on tmpfs: %.2f s (goal under 2 s): %s\n", worstCrawlSeconds,
                verdict(worstCrawlSeconds < 2));
    std::printf("process resident with the index: %.1f MB (goal under 80 MB): %s\n", crawlResidentMegabytes,
                verdict(crawlResidentMegabytes < 80));
  }
  for (const auto& [term, milliseconds] : queryMilliseconds)
    std::printf("name query \"%s\" over 1,000,000 paths: %.2f ms (goal under 10 ms): %s\n", term.c_str(), milliseconds,
                verdict(milliseconds < 10));
  return 0;
}
