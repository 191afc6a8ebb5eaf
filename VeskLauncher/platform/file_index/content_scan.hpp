#pragma once
// Searches inside files at query time, within bounds: candidates in the order given (newest
// first), regular files only, opened so that a FIFO or a device never blocks, small files only,
// binary files skipped. Runs on the calling thread (a worker); stops early when cancelled.
#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/file_index/metadata_predicate.hpp"

namespace vesk::fileindex {

struct ContentCandidate {
  std::string path;
  std::string name;
  FoldedText foldedName;  // as the index folds names
  FileTypes types;
};

struct ContentScanLimits {
  std::size_t maxHits = 120;
  std::chrono::milliseconds maxDuration{10'000};
  std::uint64_t maxBytesRead = 200'000'000;
  std::uint64_t maxFileSize = 2 * 1024 * 1024;  // larger files are not read
  std::size_t binaryProbe = 8192;               // a NUL in this many leading bytes marks a binary file
  std::chrono::milliseconds batching{50};
};

// Calls `report` with the indices of the candidates found so far: at most once per batching
// interval while reading, and once with `final` set at the end (not at all once cancelled).
void scanContents(const std::vector<ContentCandidate>& candidates, const MetadataPredicate& predicate,
                  const ContentScanLimits& limits, const std::atomic<bool>& cancelled,
                  const std::function<void(const std::vector<std::size_t>& found, bool final)>& report);

}  // namespace vesk::fileindex
