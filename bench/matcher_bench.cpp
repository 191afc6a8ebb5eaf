// Matching cost per keystroke over a catalog of 100,000 prepared candidates, and the cost of
// preparing them into the catalog. Candidates are generated from a fixed seed so that runs compare.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <cstddef>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "search/fuzzy_matcher.hpp"
#include "search/match_catalog.hpp"

namespace {

using vesk::FuzzyMatcher::match;
using vesk::MatchCatalog;
using vesk::QueryText;

constexpr std::size_t kCandidateCount = 100'000;

constexpr std::array kFolders = {"src",     "include",  "Documents", "Projects", "Downloads", "build",
                                 "tests",   "assets",   "node_modules", "lib",   "core",      "search",
                                 "Library", "Desktop",  "Pictures",  "config",   "scripts",   "third_party"};
constexpr std::array kStems = {"main",      "fuzzyMatcher", "launcher_window", "README",   "index",
                               "settings",  "ClipboardHistory", "snippet-store", "theme", "app_model",
                               "HTTPClient", "unitConversion",   "report2024",    "notes", "invoice_0042"};
constexpr std::array kExtensions = {".cpp", ".hpp", ".json", ".md", ".txt", ".png", ".pdf", ".swift", ""};
constexpr std::array kNonAscii = {"Café", "Résumé", "naïve", "Straße", "Ünïcödé", "日本語", "Привет",
                                  "façade", "Ångström", "e\u0301lan", "smörgåsbord", "📁 Archiv"};

template <typename Words>
std::string pick(std::mt19937& random, const Words& words) {
  return words[std::uniform_int_distribution<std::size_t>(0, words.size() - 1)(random)];
}

// Paths such as "/home/user/Projects/core/search/fuzzyMatcher.cpp"; with `nonAscii` about
// half of the folders and names are words with accents, other scripts or emoji.
std::vector<std::string> candidateTexts(bool nonAscii) {
  std::mt19937 random(nonAscii ? 1701 : 42);
  std::vector<std::string> texts;
  texts.reserve(kCandidateCount);
  for (std::size_t i = 0; i < kCandidateCount; ++i) {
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

// A keystroke as the launcher takes it: every candidate scored, then the positions of the
// rows shown (the best nine, ties in catalog order) worked out.
constexpr std::size_t kShownRows = 9;

void scoreKeystroke(benchmark::State& state, bool nonAscii, const std::string& typed) {
  const MatchCatalog& candidates = prepared(nonAscii);
  std::vector<std::pair<double, std::size_t>> scored;
  scored.reserve(candidates.size());
  for (auto _ : state) {
    const QueryText query(typed);
    scored.clear();
    for (std::size_t i = 0; i < candidates.size(); ++i) {
      if (auto score = vesk::FuzzyMatcher::score(query, candidates[i])) scored.emplace_back(*score, i);
    }
    const std::size_t shown = std::min(kShownRows, scored.size());
    std::partial_sort(scored.begin(), scored.begin() + static_cast<std::ptrdiff_t>(shown), scored.end(),
                      [](const auto& a, const auto& b) { return a.first != b.first ? a.first > b.first : a.second < b.second; });
    for (std::size_t k = 0; k < shown; ++k) benchmark::DoNotOptimize(match(query, candidates[scored[k].second]));
  }
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * candidates.size()));
  state.counters["matched"] = static_cast<double>(scored.size());
}

void prepareCandidates(benchmark::State& state, bool nonAscii) {
  const std::vector<std::string>& source = texts(nonAscii);
  for (auto _ : state) {
    MatchCatalog result = prepare(source);
    benchmark::DoNotOptimize(result);
  }
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * source.size()));
}

// Typing "config" one key at a time, then an acronym and a scattered subsequence.
const std::vector<std::string> kAsciiSeries = {"c", "co", "con", "conf", "confi", "config", "ucm", "fzmtch"};
const std::vector<std::string> kMixedSeries = {"c", "ca", "caf", "cafe", "ström", "日本", "élan", "rsmé"};

// Shared machines are noisy: with --benchmark_repetitions the fastest run is the best
// estimate of the work itself.
double fastest(const std::vector<double>& runs) { return *std::min_element(runs.begin(), runs.end()); }

const bool registered = [] {
  for (bool nonAscii : {false, true}) {
    const std::string corpus = nonAscii ? "mixed" : "ascii";
    for (const std::string& typed : nonAscii ? kMixedSeries : kAsciiSeries) {
      benchmark::RegisterBenchmark(("match/" + corpus + "/" + typed).c_str(),
                                   [nonAscii, typed](benchmark::State& state) { matchKeystroke(state, nonAscii, typed); })
          ->Unit(benchmark::kMillisecond)
          ->ComputeStatistics("min", fastest);
      benchmark::RegisterBenchmark(("keystroke/" + corpus + "/" + typed).c_str(),
                                   [nonAscii, typed](benchmark::State& state) { scoreKeystroke(state, nonAscii, typed); })
          ->Unit(benchmark::kMillisecond)
          ->ComputeStatistics("min", fastest);
    }
    benchmark::RegisterBenchmark(("prepare/" + corpus).c_str(),
                                 [nonAscii](benchmark::State& state) { prepareCandidates(state, nonAscii); })
        ->Unit(benchmark::kMillisecond)
        ->ComputeStatistics("min", fastest);
  }
  return true;
}();

}  // namespace
