// Reads candidate lines on standard input and prints those that match the query, best first;
// lines with equal scores keep their input order. For timing the matcher beside other
// command-line fuzzy filters:  vesk_filter QUERY < lines
// Only lines that pass the cheap byte test are prepared and scored, positions left out. A large
// input is split into stretches of lines, a few per processor this process may run on; each
// stretch sorts its own lines, and the sorted stretches are merged in pairs.
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/parallel_shares.hpp"
#include "search/fuzzy_matcher.hpp"

namespace {

// The rest of standard input, or nothing when it cannot be read. A file is mapped, with no
// copy, from where its reading stands; a pipe is read in growing steps into `buffer`.
std::optional<std::string_view> readAll(int fd, std::string& buffer) {
  struct stat status {};
  const off_t at = ::lseek(fd, 0, SEEK_CUR);
  if (::fstat(fd, &status) == 0 && S_ISREG(status.st_mode) && at >= 0 && at < status.st_size) {
    const auto size = static_cast<std::size_t>(status.st_size);
    void* mapped = ::mmap(nullptr, size, PROT_READ, MAP_PRIVATE | MAP_POPULATE, fd, 0);
    if (mapped != MAP_FAILED) {
      return std::string_view(static_cast<const char*>(mapped), size).substr(static_cast<std::size_t>(at));
    }
  }
  std::size_t step = 1 << 20;
  std::size_t used = 0;
  for (;;) {
    if (used == buffer.size()) buffer.resize(buffer.size() + step);
    const ssize_t got = ::read(fd, buffer.data() + used, buffer.size() - used);
    if (got == 0) break;
    if (got < 0) {
      if (errno == EINTR) continue;
      return std::nullopt;
    }
    used += static_cast<std::size_t>(got);
    step = std::max(step, used);
  }
  return std::string_view(buffer.data(), used);
}

struct Hit {
  double score;
  std::string_view line;
};

// Inputs smaller than this are filtered on one thread: starting more costs more than it saves.
constexpr std::size_t kOneThreadBytes = 1 << 20;
constexpr std::size_t kStretchesPerProcessor = 4;

// `count` stretches of whole lines, about equal in size.
std::vector<std::string_view> stretchesOf(std::string_view input, std::size_t count) {
  std::vector<std::string_view> stretches;
  std::size_t at = 0;
  for (std::size_t i = 1; i <= count && at < input.size(); ++i) {
    std::size_t end = i == count ? input.size() : input.find('\n', input.size() * i / count);
    end = end == std::string_view::npos ? input.size() : std::min(end + 1, input.size());
    if (end <= at) continue;
    stretches.push_back(input.substr(at, end - at));
    at = end;
  }
  if (stretches.empty()) stretches.emplace_back();
  return stretches;
}

std::vector<Hit> matchingLines(const vesk::QueryText& query, std::string_view stretch) {
  std::vector<Hit> hits;
  for (std::size_t at = 0; at < stretch.size();) {
    std::size_t end = stretch.find('\n', at);
    if (end == std::string_view::npos) end = stretch.size();
    const std::string_view line = stretch.substr(at, end - at);
    at = end + 1;
    if (!vesk::FuzzyMatcher::mayMatch(query, line)) continue;
    if (auto score = vesk::FuzzyMatcher::score(query, line)) hits.push_back({*score, line});
  }
  return hits;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s QUERY < lines\n", argc > 0 ? argv[0] : "vesk_filter");
    return 2;
  }
  std::string buffer;
  const std::optional<std::string_view> read = readAll(STDIN_FILENO, buffer);
  if (!read) {
    std::perror("vesk_filter: standard input could not be read");
    return 1;
  }
  const std::string_view input = *read;

  const vesk::QueryText query(argv[1]);
  // Several stretches per processor: a thread the system keeps waiting holds up less.
  const std::size_t processors = input.size() < kOneThreadBytes ? 1 : vesk::processorsAvailable();
  const std::vector<std::string_view> stretches =
      stretchesOf(input, processors == 1 ? 1 : kStretchesPerProcessor * processors);
  std::vector<std::vector<Hit>> found(stretches.size());
  const auto better = [](const Hit& a, const Hit& b) { return a.score > b.score; };
  vesk::inShares(stretches.size(), stretches.size(), processors - 1, [&](std::size_t share, std::size_t, std::size_t) {
    found[share] = matchingLines(query, stretches[share]);
    std::stable_sort(found[share].begin(), found[share].end(), better);
  });

  // Neighbours merged, earlier stretch first, until one is left: equal scores keep input order.
  while (found.size() > 1) {
    std::vector<std::vector<Hit>> merged((found.size() + 1) / 2);
    for (std::size_t i = 0; i + 1 < found.size(); i += 2) {
      merged[i / 2].resize(found[i].size() + found[i + 1].size());
      std::merge(found[i].begin(), found[i].end(), found[i + 1].begin(), found[i + 1].end(), merged[i / 2].begin(),
                 better);
    }
    if (found.size() % 2 == 1) merged.back() = std::move(found.back());
    found = std::move(merged);
  }
  const std::vector<Hit>& hits = found.front();

  std::size_t outSize = 0;
  for (const Hit& hit : hits) outSize += hit.line.size() + 1;
  std::string out;
  out.reserve(outSize);
  for (const Hit& hit : hits) {
    out += hit.line;
    out += '\n';
  }
  std::fwrite(out.data(), 1, out.size(), stdout);
  return std::fflush(stdout) == 0 ? 0 : 1;
}
