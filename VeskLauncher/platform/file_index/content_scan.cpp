/*
 * Reads candidate files one by one, tests their text against the predicate and reports the indices
 * of those that match. readSmallFile loads a file, a NUL check drops binary ones, and LoadedText
 * folds the text as the predicate asks for it. The limits and the cancel flag are checked between
 * files, so a file once begun is finished before the scan stops.
 */
#include "platform/file_index/content_scan.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <optional>

#include "platform/file_index/open_without_access_time.hpp"
#include "platform/file_index/predicate_evaluation.hpp"

namespace vesk::fileindex {

namespace {

// The bytes of a small regular file, or nothing (not regular, too large, unreadable).
std::optional<std::string> readSmallFile(const std::string& path, std::uint64_t maxSize) {
  // O_NONBLOCK keeps the open from waiting for a FIFO's writer; O_NOFOLLOW refuses a path whose
  // last part is a symbolic link.
  const int descriptor = openWithoutAccessTime(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  if (descriptor < 0) return std::nullopt;
  std::optional<std::string> bytes;
  struct stat info {};
  // Type and size come from the open descriptor, so they describe the file being read even if the
  // path is replaced meanwhile.
  if (::fstat(descriptor, &info) == 0 && S_ISREG(info.st_mode) && static_cast<std::uint64_t>(info.st_size) <= maxSize) {
    std::string content(static_cast<std::size_t>(info.st_size), '\0');
    std::size_t have = 0;
    bool failed = false;
    while (have < content.size()) {
      const ssize_t got = ::read(descriptor, content.data() + have, content.size() - have);
      if (got < 0 && errno == EINTR) continue;
      if (got < 0) failed = true;
      // Zero means the file shrank after fstat: the part read is kept. An error discards
      // everything.
      if (got <= 0) break;
      have += static_cast<std::size_t>(got);
    }
    content.resize(have);
    if (!failed) bytes = std::move(content);
  }
  ::close(descriptor);
  return bytes;
}

class LoadedText final : public FileText {
 public:
  explicit LoadedText(std::string bytes) : bytes_(std::move(bytes)) {}

  FoldedView folded(FoldMode mode) override {
    for (const auto& [foldMode, text] : folds_)
      if (foldMode == mode) return FoldedView{text.text, text.wordStarts, 0};
    // Each mode is folded on its first request and kept for later ones.
    folds_.emplace_back(mode, foldText(bytes_, mode));
    const FoldedText& text = folds_.back().second;
    return FoldedView{text.text, text.wordStarts, 0};
  }

 private:
  std::string bytes_;
  std::vector<std::pair<FoldMode, FoldedText>> folds_;
};

}  // namespace

void scanContents(const std::vector<ContentCandidate>& candidates, const MetadataPredicate& predicate,
                  const ContentScanLimits& limits, const std::atomic<bool>& cancelled,
                  const std::function<void(const std::vector<std::size_t>& found, bool final)>& report) {
  using Clock = std::chrono::steady_clock;
  const Clock::time_point started = Clock::now();
  Clock::time_point lastReport = started;
  std::size_t reportedCount = 0;
  std::uint64_t bytesRead = 0;
  std::vector<std::size_t> found;
  for (std::size_t i = 0; i < candidates.size(); ++i) {
    // Checked before reading, so the byte total can overshoot by one file: at 199,999,999 bytes
    // another file is still read.
    if (cancelled.load() || found.size() >= limits.maxHits || bytesRead >= limits.maxBytesRead ||
        Clock::now() - started >= limits.maxDuration)
      break;
    const ContentCandidate& candidate = candidates[i];
    FileFacts facts{candidate.name, FoldedView{candidate.foldedName.text, candidate.foldedName.wordStarts, 0},
                    candidate.types.tree, candidate.types.primary};
    std::optional<std::string> bytes = readSmallFile(candidate.path, limits.maxFileSize);
    if (!bytes) continue;
    // Binary files count towards the limit too, since they have been read by now.
    bytesRead += bytes->size();
    const std::size_t probe = std::min(bytes->size(), limits.binaryProbe);
    if (std::memchr(bytes->data(), '\0', probe)) continue;
    LoadedText text(std::move(*bytes));
    facts.text = &text;
    if (evaluate(predicate, facts) == Truth::yes) found.push_back(i);
    // Each report carries all hits so far, not just new ones. Hits held back by the interval go
    // out with a later report, at the latest the final one.
    if (found.size() != reportedCount && Clock::now() - lastReport >= limits.batching) {
      report(found, false);
      reportedCount = found.size();
      lastReport = Clock::now();
    }
  }
  // Also sent when a limit ended the scan or nothing was found, so the receiver learns that it is
  // over.
  if (!cancelled.load()) report(found, true);
}

}  // namespace vesk::fileindex
