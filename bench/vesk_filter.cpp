// Reads candidate lines on standard input and prints those that match the query, best first;
// lines with equal scores keep their input order. For timing the matcher beside other
// command-line fuzzy filters:  vesk_filter QUERY < lines
// Only lines that pass the cheap byte test are prepared, each into the same scratch catalog.
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "search/fuzzy_matcher.hpp"
#include "search/match_catalog.hpp"

namespace {

// The whole of standard input, or false when it cannot be read. A file is read at its size in
// one go; a pipe in growing steps.
bool readAll(int fd, std::string& out) {
  struct stat status {};
  std::size_t step = 1 << 20;
  if (::fstat(fd, &status) == 0 && S_ISREG(status.st_mode)) step = static_cast<std::size_t>(status.st_size) + 1;
  std::size_t used = 0;
  for (;;) {
    if (used == out.size()) out.resize(out.size() + step);
    const ssize_t got = ::read(fd, out.data() + used, out.size() - used);
    if (got == 0) break;
    if (got < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    used += static_cast<std::size_t>(got);
    step = std::max(step, used);
  }
  out.resize(used);
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s QUERY < lines\n", argc > 0 ? argv[0] : "vesk_filter");
    return 2;
  }
  std::string input;
  if (!readAll(STDIN_FILENO, input)) {
    std::perror("vesk_filter: standard input could not be read");
    return 1;
  }

  const vesk::QueryText query(argv[1]);
  struct Hit {
    double score;
    std::string_view line;
  };
  std::vector<Hit> hits;
  vesk::MatchCatalog scratch;
  for (std::size_t at = 0; at < input.size();) {
    std::size_t end = input.find('\n', at);
    if (end == std::string::npos) end = input.size();
    const std::string_view line(input.data() + at, end - at);
    at = end + 1;
    if (!vesk::FuzzyMatcher::mayMatch(query, line)) continue;
    scratch.clear();
    scratch.add(line);
    if (auto found = vesk::FuzzyMatcher::match(query, scratch[0])) hits.push_back({found->score, line});
  }
  std::stable_sort(hits.begin(), hits.end(), [](const Hit& a, const Hit& b) { return a.score > b.score; });

  std::string out;
  for (const Hit& hit : hits) {
    out += hit.line;
    out += '\n';
  }
  std::fwrite(out.data(), 1, out.size(), stdout);
  return std::fflush(stdout) == 0 ? 0 : 1;
}
