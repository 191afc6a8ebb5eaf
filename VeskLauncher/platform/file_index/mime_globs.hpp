#pragma once
// The file-name patterns of the shared MIME database, read from the globs2 (else globs) file of
// each MIME folder, as GIO reads them, to tell which part of a file name decides what GIO's
// guess from the name says: the database matches a name against whole names ("Makefile"),
// endings ("*.tar.gz", "*~") and other patterns ("*.[1-9]", "README*"). A name that only
// endings match gets the same guess as every name with the same ending, so a crawl asks GIO
// once per ending instead of once per file (and GIO guesses under one lock for all threads).
// Reading is plain file input; the rest is pure. Any thread.
#include <array>
#include <cstddef>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

namespace vesk::fileindex {

class MimeGlobs {
 public:
  // The patterns of the globs2 (else globs) file in each folder; folders without one add none.
  // Where one is there but cannot be read whole (not a regular file, unreadable, or far too
  // large), every name is guessed whole.
  static MimeGlobs read(const std::vector<std::filesystem::path>& mimeFolders);
  // The same from the text of globs files, as read above.
  static MimeGlobs parse(const std::vector<std::string>& globsTexts);

  // The end of `name` that decides which patterns match it: the longest ending of the database
  // it has, else "". Nothing when the name must be guessed whole: a whole-name or other
  // pattern may match it, it holds other than ASCII (the database folds case by Unicode), or the
  // patterns could not all be read.
  // Matching ignores case throughout, which finds every match the database's own rules find.
  std::optional<std::string_view> decidingEnd(std::string_view name) const;

 private:
  struct TextHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view text) const { return std::hash<std::string_view>{}(text); }
  };
  using TextSet = std::unordered_set<std::string, TextHash, std::equal_to<>>;
  struct OtherPattern {
    std::string pattern;
    std::string requiredRun;  // in lower case: a name without it is not matched
  };

  TextSet names_;    // whole names, in lower case
  TextSet endings_;  // endings without their '*', in lower case
  std::size_t longestEnding_ = 0;
  std::array<bool, 256> endingStarts_{};  // the first characters of the endings: most are '.'
  std::vector<OtherPattern> otherPatterns_;
  bool guessesWhole_ = false;  // a globs file could not be read: decidingEnd says nothing
};

// The patterns of the MIME folders GIO reads (mime/ in the user's data folder and in each
// system data folder), read again when one of their globs files has changed since.
std::shared_ptr<const MimeGlobs> mimeGlobsOfThisSession();

}  // namespace vesk::fileindex
