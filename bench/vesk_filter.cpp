// Reads candidate lines on standard input and prints those that match the query, best first;
// lines with equal scores keep their input order. For timing the matcher beside other
// command-line fuzzy filters:  vesk_filter QUERY < lines
#include <algorithm>
#include <cstdio>
#include <iostream>
#include <string>
#include <vector>

#include "search/fuzzy_matcher.hpp"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s QUERY < lines\n", argc > 0 ? argv[0] : "vesk_filter");
    return 2;
  }
  std::ios::sync_with_stdio(false);

  std::vector<std::string> lines;
  for (std::string line; std::getline(std::cin, line);) lines.push_back(std::move(line));

  const vesk::QueryText query(argv[1]);
  struct Hit {
    double score;
    std::size_t line;
  };
  std::vector<Hit> hits;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (auto found = vesk::FuzzyMatcher::match(query, vesk::MatchText(lines[i]))) hits.push_back({found->score, i});
  }
  std::stable_sort(hits.begin(), hits.end(), [](const Hit& a, const Hit& b) { return a.score > b.score; });

  std::string out;
  for (const Hit& hit : hits) {
    out += lines[hit.line];
    out += '\n';
  }
  std::fwrite(out.data(), 1, out.size(), stdout);
  return std::fflush(stdout) == 0 ? 0 : 1;
}
