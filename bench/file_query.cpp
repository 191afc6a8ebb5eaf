// Command-line front to the file index for timing it beside other tools:
//   file_query make-tree DIR COUNT    writes the synthetic tree of COUNT files into DIR
//   file_query search DIR SHOWN WORD...  indexes DIR, then times the name query for each word,
//                                        asking for the SHOWN newest hits
// The search prints the crawl time, then per word the hits and the median of 21 queries.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <variant>
#include <vector>

#include "platform/file_index/crawler.hpp"
#include "platform/file_index/metadata_query_parser.hpp"
#include "platform/file_index/name_query.hpp"
#include "search/query_parser.hpp"
#include "synthetic_file_tree.hpp"

namespace {

using namespace vesk;
using namespace vesk::fileindex;
using Clock = std::chrono::steady_clock;

int usage() {
  std::fprintf(stderr, "usage: file_query make-tree DIR COUNT | file_query search DIR SHOWN WORD...\n");
  return 2;
}

int search(const std::string& root, std::size_t shown, const std::vector<std::string>& words) {
  NameIndex index;
  Crawler::Options options;
  options.recentListPath = root + "/.none.xbel";
  options.watchBudget = 0;
  Crawler crawler(index, options);
  const auto started = Clock::now();
  const auto scope = crawler.ensureFolder(std::filesystem::absolute(root).lexically_normal().string());
  if (!scope) {
    std::fprintf(stderr, "file_query: %s is not a folder.\n", root.c_str());
    return 1;
  }
  crawler.listAll();
  std::printf("vesk index: %zu entries in %.3f s\n", index.liveCount(),
              std::chrono::duration<double>(Clock::now() - started).count());
  for (const std::string& word : words) {
    const auto text = QueryParser::spotlightQuery(word, "kMDItemDisplayName");
    if (!text) continue;
    const MetadataPredicate predicate = std::get<MetadataPredicate>(parseMetadataQuery(*text));
    std::vector<double> times;
    NameQueryResult result;
    for (int run = 0; run < 21; ++run) {
      const auto begin = Clock::now();
      result = runNameQuery(index, predicate, {*scope}, shown);
      times.push_back(std::chrono::duration<double, std::milli>(Clock::now() - begin).count());
    }
    std::sort(times.begin(), times.end());
    std::printf("vesk query \"%s\": %zu newest of %s hits in %.2f ms\n", word.c_str(), result.hits.size(),
                result.more ? "more" : "all", times[times.size() / 2]);
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) return usage();
  const std::string command = argv[1];
  if (command == "make-tree" && argc == 4) {
    std::filesystem::create_directories(argv[2]);
    bench::makeSyntheticTree(argv[2], std::atoi(argv[3]));
    return 0;
  }
  if (command == "search" && argc >= 4) {
    const int shown = std::atoi(argv[3]);
    if (shown <= 0) return usage();
    return search(argv[2], static_cast<std::size_t>(shown), std::vector<std::string>(argv + 4, argv + argc));
  }
  return usage();
}
