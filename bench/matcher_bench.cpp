// Matching cost per keystroke over a catalog of prepared candidates (100,000 unless the first
// argument gives another count: matcher_bench 1000000 [benchmark options]), on one processor
// and on all, and the cost of preparing them into the catalog in time and in bytes beyond the
// candidates' own text. Candidates are generated from a fixed seed so that runs compare.
// Last it prints each keystroke's median time (over every keystroke of every repetition)
// against its target and whether all are met:
// 1,000,000 candidates under 16 ms on all processors; 100,000 under 2 ms on all and under
// 4 ms on one; at most 150 bytes beyond the text per prepared candidate.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <chrono>
#include <cstddef>
#include <cstdio>
#include <cstring>
#include <map>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "search/best_matches.hpp"
#include "search/fuzzy_matcher.hpp"
#include "search/match_catalog.hpp"

namespace {

using vesk::FuzzyMatcher::match;
using vesk::MatchCatalog;
using vesk::QueryText;

std::size_t candidateCount = 100'000;  // set once by main() before anything is generated

// Every keystroke's time of each keystroke benchmark in milliseconds, and the bytes a prepared
// candidate costs beyond its text, for the summary main() prints.
std::map<std::string, std::vector<double>> keystrokeTimes;
std::map<std::string, double> bytesBeyondText;

constexpr std::array kFolders = {"src",     "include", "Documents",    "Projects", "Downloads", "build",
                                 "tests",   "assets",  "node_modules", "lib",      "core",      "search",
                                 "Library", "Desktop", "Pictures",     "config",   "scripts",   "third_party"};
constexpr std::array kStems = {"main",       "fuzzyMatcher",     "launcher_window", "README", "index",
                               "settings",   "ClipboardHistory", "snippet-store",   "theme",  "app_model",
                               "HTTPClient", "unitConversion",   "report2024",      "notes",  "invoice_0042"};
constexpr std::array kExtensions = {".cpp", ".hpp", ".json", ".md", ".txt", ".png", ".pdf", ".swift", ""};
constexpr std::array kNonAscii = {"Café",   "Résumé", "naïve",    "Straße",     "Ünïcödé",     "日本語",
                                  "Привет", "façade", "Ångström", "e\u0301lan", "smörgåsbord", "📁 Archiv"};

template <typename Words>
std::string pick(std::mt19937& random, const Words& words) {
  return words[std::uniform_int_distribution<std::size_t>(0, words.size() - 1)(random)];
}

// Paths such as "/home/user/Projects/core/search/fuzzyMatcher.cpp"; with `nonAscii` about
// half of the folders and names are words with accents, other scripts or emoji.
std::vector<std::string> candidateTexts(bool nonAscii) {
  std::mt19937 random(nonAscii ? 1701 : 42);
  std::vector<std::string> texts;
  texts.reserve(candidateCount);
  for (std::size_t i = 0; i < candidateCount; ++i) {
    const bool foreign = nonAscii && (random() % 2 == 0);
    std::string path = "/home/user";
    const std::size_t depth = 1 + random() % 4;
    for (std::size_t d = 0; d < depth; ++d) {
      path += "/";
      path += foreign && d % 2 == 1 ? pick(random, kNonAscii) : pick(random, kFolders);
    }
    path += "/";
    path += foreign ? pick(random, kNonAscii) + " " + pick(random, kStems) : pick(random, kStems);
    path += std::to_string(random() % 100);
    path += pick(random, kExtensions);
    texts.push_back(std::move(path));
  }
  return texts;
}

MatchCatalog prepare(const std::vector<std::string>& texts) {
  MatchCatalog prepared;
  for (const std::string& text : texts) prepared.add(text);
  return prepared;
}

const std::vector<std::string>& texts(bool nonAscii) {
  static const std::vector<std::string> ascii = candidateTexts(false);
  static const std::vector<std::string> mixed = candidateTexts(true);
  return nonAscii ? mixed : ascii;
}

const MatchCatalog& prepared(bool nonAscii) {
  static const MatchCatalog ascii = prepare(texts(false));
  static const MatchCatalog mixed = prepare(texts(true));
  return nonAscii ? mixed : ascii;
}

// Every candidate matched with its positions: the query is folded once, then every candidate
// is matched.
void matchKeystroke(benchmark::State& state, bool nonAscii, const std::string& typed) {
  const MatchCatalog& candidates = prepared(nonAscii);
  std::size_t matched = 0;
  for (auto _ : state) {
    const QueryText query(typed);
    matched = 0;
    for (std::size_t i = 0; i < candidates.size(); ++i) {
      auto found = match(query, candidates[i]);
      if (found) ++matched;
      benchmark::DoNotOptimize(found);
    }
  }
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * candidates.size()));
  state.counters["matched"] = static_cast<double>(matched);
}

// A keystroke as the launcher takes it: every candidate scored on up to `processors`
// processors, then the positions of the rows shown (the best nine, ties in catalog order)
// worked out.
constexpr std::size_t kShownRows = 9;

void scoreKeystroke(benchmark::State& state, const std::string& name, bool nonAscii, const std::string& typed,
                    std::size_t processors) {
  const MatchCatalog& candidates = prepared(nonAscii);
  std::vector<double>& times = keystrokeTimes[name];
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    const QueryText query(typed);
    for (const vesk::ScoredCandidate& row : vesk::bestMatches(query, candidates, kShownRows, processors))
      benchmark::DoNotOptimize(match(query, candidates[row.index]));
    times.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
  }
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * candidates.size()));
}

// Also what a prepared candidate costs beyond its own text: the catalog's bytes less the
// bytes of the texts, per candidate.
void prepareCandidates(benchmark::State& state, bool nonAscii) {
  const std::vector<std::string>& source = texts(nonAscii);
  std::size_t bytes = 0;
  for (auto _ : state) {
    MatchCatalog result = prepare(source);
    bytes = result.memoryBytes();
    benchmark::DoNotOptimize(result);
  }
  std::size_t textBytes = 0;
  for (const std::string& text : source) textBytes += text.size();
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * source.size()));
  state.counters["text_bytes"] = static_cast<double>(textBytes) / static_cast<double>(source.size());
  state.counters["bytes_beyond_text"] =
      (static_cast<double>(bytes) - static_cast<double>(textBytes)) / static_cast<double>(source.size());
  bytesBeyondText[nonAscii ? "mixed" : "ascii"] = state.counters["bytes_beyond_text"];
}

// Typing "config" one key at a time, then an acronym and a scattered subsequence.
const std::vector<std::string> kAsciiSeries = {"c", "co", "con", "conf", "confi", "config", "ucm", "fzmtch"};
const std::vector<std::string> kMixedSeries = {"c", "ca", "caf", "cafe", "ström", "日本", "élan", "rsmé"};

// The median of a non-empty list.
double median(std::vector<double> values) {
  const auto middle = values.begin() + static_cast<std::ptrdiff_t>(values.size() / 2);
  std::nth_element(values.begin(), middle, values.end());
  if (values.size() % 2 == 1) return *middle;
  return (*middle + *std::max_element(values.begin(), middle)) / 2;
}

void registerAll() {
  const std::size_t everyProcessor = vesk::processorsAvailable();
  // Pinned to one processor, all of them is one: each keystroke is timed once.
  const std::vector<std::size_t> processorCounts =
      everyProcessor == 1 ? std::vector<std::size_t>{1} : std::vector<std::size_t>{1, everyProcessor};
  for (bool nonAscii : {false, true}) {
    const std::string corpus = nonAscii ? "mixed" : "ascii";
    for (const std::string& typed : nonAscii ? kMixedSeries : kAsciiSeries) {
      benchmark::RegisterBenchmark(("match/" + corpus + "/" + typed).c_str(), [nonAscii,
                                                                               typed](benchmark::State& state) {
        matchKeystroke(state, nonAscii, typed);
      })->Unit(benchmark::kMillisecond);
      for (std::size_t processors : processorCounts) {
        const std::string name = "keystroke/" + corpus + "/" + typed + (processors == 1 ? "/one-core" : "/all-cores");
        benchmark::RegisterBenchmark(name.c_str(),
                                     [name, nonAscii, typed, processors](benchmark::State& state) {
                                       scoreKeystroke(state, name, nonAscii, typed, processors);
                                     })
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime();
      }
    }
    benchmark::RegisterBenchmark(("prepare/" + corpus).c_str(), [nonAscii](benchmark::State& state) {
      prepareCandidates(state, nonAscii);
    })->Unit(benchmark::kMillisecond);
  }
}

// The targets for this count of candidates, each keystroke's median time against its target,
// and whether all that ran are met.
void printTargets() {
  double allCoresTarget = 0;
  double oneCoreTarget = 0;
  if (candidateCount == 1'000'000) allCoresTarget = 16;
  if (candidateCount == 100'000) {
    allCoresTarget = 2;
    oneCoreTarget = 4;
  }
  bool allMet = true;
  std::size_t checked = 0;
  for (const auto& [name, times] : keystrokeTimes) {
    const double target = name.ends_with("/one-core") ? oneCoreTarget : allCoresTarget;
    if (target == 0 || times.empty()) continue;
    const double milliseconds = median(times);
    const bool met = milliseconds < target;
    allMet &= met;
    ++checked;
    std::printf("%-34s median %7.2f ms of %zu keystrokes (target under %.0f ms): %s\n", name.c_str(), milliseconds,
                times.size(), target, met ? "met" : "NOT met");
  }
  for (const auto& [corpus, bytes] : bytesBeyondText) {
    const bool met = bytes <= 150;
    allMet &= met;
    ++checked;
    std::printf("prepared candidate, %s: %.0f bytes beyond its text (target at most 150): %s\n", corpus.c_str(), bytes,
                met ? "met" : "NOT met");
  }
  if (checked == 0) {
    std::printf("No target checked: keystroke targets are for 100000 and 1000000 candidates\n");
  } else {
    std::printf("%zu targets for %zu candidates: %s\n", checked, candidateCount, allMet ? "all met" : "NOT all met");
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc > 1 && argv[1][0] != '-') {
    const char* end = argv[1] + std::strlen(argv[1]);
    const auto [stop, error] = std::from_chars(argv[1], end, candidateCount);
    if (error != std::errc{} || stop != end || candidateCount == 0) {
      std::fprintf(stderr, "usage: %s [CANDIDATES] [benchmark options]: CANDIDATES is a count above 0\n", argv[0]);
      return 2;
    }
    std::memmove(argv + 1, argv + 2, sizeof(char*) * static_cast<std::size_t>(argc - 1));  // argv[argc] is null
    --argc;
  }
  registerAll();
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::AddCustomContext("candidates", std::to_string(candidateCount));
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  printTargets();
  return 0;
}
