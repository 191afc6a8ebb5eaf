#include "platform/file_index/mime_globs.hpp"

#include <fnmatch.h>
#include <glib.h>

#include <algorithm>
#include <mutex>
#include <sstream>

#include "foundation/ascii.hpp"
#include "foundation/json_file_store.hpp"
#include "foundation/text.hpp"

namespace vesk::fileindex {

namespace {

// The files a MIME folder holds its patterns in, the newer first: a folder's first one serves.
constexpr std::array<const char*, 2> kGlobsFiles = {"globs2", "globs"};

// Far more than the patterns of every MIME type there is: the whole database's is 40 KB.
constexpr std::uint64_t kMostGlobsBytes = std::uint64_t{16} << 20;

// The kinds the database tells its patterns apart by: a leading '*' and no other wildcard is
// an ending, no wildcard at all a whole name, anything else a pattern for fnmatch.
enum class PatternKind { wholeName, ending, other };

PatternKind kindOf(std::string_view pattern) {
  bool leadingStar = false;
  for (std::size_t i = 0; i < pattern.size(); ++i) {
    const char c = pattern[i];
    if (c == '*' && i == 0) {
      leadingStar = true;
    } else if (c == '\\' || c == '[' || c == '?' || c == '*') {
      return PatternKind::other;
    }
  }
  return leadingStar ? PatternKind::ending : PatternKind::wholeName;
}

// The longest run of plain characters in a pattern for fnmatch, in lower case: every name the
// pattern matches holds it. Empty where the pattern's brackets or escapes make that unsure.
std::string requiredRun(std::string_view pattern) {
  std::string longest;
  std::string run;
  for (std::size_t i = 0; i < pattern.size(); ++i) {
    const char c = pattern[i];
    if (c == '*' || c == '?' || c == '\\' || c == '[') {
      if (run.size() > longest.size()) longest = run;
      run.clear();
      if (c == '\\') ++i;  // the escaped character may be anything the run cannot tell
      if (c == '[') {
        // A ']' first in the set, after any '!' or '^', is one of its characters.
        std::size_t first = i + 1;
        if (first < pattern.size() && (pattern[first] == '!' || pattern[first] == '^')) ++first;
        const std::size_t close = pattern.find(']', first + 1);
        if (close == std::string_view::npos) return {};
        i = close;
      }
    } else {
      run += c;
    }
  }
  return text::asciiLowercased(run.size() > longest.size() ? run : longest);
}

std::vector<std::filesystem::path> mimeFoldersOfThisSession() {
  std::vector<std::filesystem::path> folders{std::filesystem::path(g_get_user_data_dir()) / "mime"};
  for (const char* const* dir = g_get_system_data_dirs(); *dir; ++dir)
    folders.push_back(std::filesystem::path(*dir) / "mime");
  return folders;
}

// Which version of each globs file is there, if any.
std::vector<std::optional<FileStamp>> stampsOf(const std::vector<std::filesystem::path>& folders) {
  std::vector<std::optional<FileStamp>> stamps;
  for (const std::filesystem::path& folder : folders) {
    for (const char* name : kGlobsFiles) stamps.push_back(FileStamp::current(folder / name));
  }
  return stamps;
}

}  // namespace

MimeGlobs MimeGlobs::parse(const std::vector<std::string>& globsTexts) {
  MimeGlobs globs;
  for (const std::string& text : globsTexts) {
    std::istringstream lines(text);
    std::string line;
    while (std::getline(lines, line)) {
      if (line.empty() || line.front() == '#') continue;
      // globs2: "weight:type:pattern[:flags]"; globs: "type:pattern".
      const std::size_t first = line.find(':');
      if (first == std::string::npos) continue;
      const bool weighted = std::all_of(line.begin(), line.begin() + static_cast<std::ptrdiff_t>(first),
                                        [](char c) { return c >= '0' && c <= '9'; }) &&
                            first > 0;
      std::size_t start = first + 1;
      if (weighted) {
        const std::size_t second = line.find(':', start);
        if (second == std::string::npos) continue;
        start = second + 1;
      }
      const std::size_t end = weighted ? std::min(line.find(':', start), line.size()) : line.size();
      const std::string pattern = line.substr(start, end - start);
      if (pattern.empty() || pattern == "__NOGLOBS__") continue;
      switch (kindOf(pattern)) {
        case PatternKind::wholeName: globs.names_.insert(text::asciiLowercased(pattern)); break;
        case PatternKind::ending: {
          std::string ending = text::asciiLowercased(std::string_view(pattern).substr(1));
          if (ending.empty()) break;  // a bare "*" matches every name alike
          globs.endingStarts_[static_cast<unsigned char>(ending.front())] = true;
          globs.longestEnding_ = std::max(globs.longestEnding_, ending.size());
          globs.endings_.insert(std::move(ending));
          break;
        }
        case PatternKind::other: globs.otherPatterns_.push_back({pattern, requiredRun(pattern)}); break;
      }
    }
  }
  return globs;
}

MimeGlobs MimeGlobs::read(const std::vector<std::filesystem::path>& mimeFolders) {
  std::vector<std::string> texts;
  for (const std::filesystem::path& folder : mimeFolders) {
    for (const char* name : kGlobsFiles) {
      store_detail::FileRead read = store_detail::readWholeFile(folder / name, kMostGlobsBytes);
      if (read.outcome == store_detail::ReadOutcome::missing) continue;
      if (read.outcome != store_detail::ReadOutcome::read) {
        // Patterns GIO may know and these would lack: no ending is trusted to decide.
        MimeGlobs unknown;
        unknown.guessesWhole_ = true;
        return unknown;
      }
      texts.push_back(std::move(read.bytes));
      break;
    }
  }
  return parse(texts);
}

std::optional<std::string_view> MimeGlobs::decidingEnd(std::string_view name) const {
  if (guessesWhole_) return std::nullopt;
  if (!text::isAscii(name)) return std::nullopt;
  thread_local std::string lower;
  lower.assign(name);
  text::lowercaseAsciiInPlace(lower);
  if (names_.find(std::string_view(lower)) != names_.end()) return std::nullopt;
  for (const OtherPattern& other : otherPatterns_) {
    if (lower.find(other.requiredRun) == std::string::npos) continue;
    // The name is ASCII here, so its lower-case form matches as the name does.
    if (::fnmatch(other.pattern.c_str(), lower.c_str(), FNM_CASEFOLD) == 0) return std::nullopt;
  }
  std::size_t deciding = 0;
  const std::string_view folded = lower;
  for (std::size_t length = 1; length <= std::min(longestEnding_, folded.size()); ++length) {
    const std::size_t start = folded.size() - length;
    if (endingStarts_[static_cast<unsigned char>(folded[start])] &&
        endings_.find(folded.substr(start)) != endings_.end())
      deciding = length;
  }
  return name.substr(name.size() - deciding);
}

std::shared_ptr<const MimeGlobs> mimeGlobsOfThisSession() {
  static std::mutex mutex;
  static std::shared_ptr<const MimeGlobs> globs;
  static std::vector<std::optional<FileStamp>> stamps;
  const std::vector<std::filesystem::path> folders = mimeFoldersOfThisSession();
  std::vector<std::optional<FileStamp>> now = stampsOf(folders);
  std::lock_guard lock(mutex);
  if (!globs || now != stamps) {
    globs = std::make_shared<const MimeGlobs>(MimeGlobs::read(folders));
    stamps = std::move(now);
  }
  return globs;
}

}  // namespace vesk::fileindex
