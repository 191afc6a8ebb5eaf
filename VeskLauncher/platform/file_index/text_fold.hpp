#pragma once
// Folds file names, file contents and query words the same way, so that a query written
// without case or accents finds the name or the text that has them, and marks where words
// start. Pure; any thread.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace vesk::fileindex {

struct FoldMode {
  bool caseInsensitive = false;       // full Unicode case folding
  bool diacriticInsensitive = false;  // canonical decomposition with nonspacing marks removed
  bool operator==(const FoldMode&) const = default;
};

struct FoldedText {
  std::string text;  // UTF-8
  // Byte offsets into `text` of each word start: a letter or digit that does not follow one
  // (combining marks continue the word they sit on). Ascending.
  std::vector<std::uint32_t> wordStarts;
};

// Ill-formed UTF-8 is read as U+FFFD, so any bytes can be folded.
FoldedText foldText(std::string_view utf8, FoldMode mode);

// Whether a letter, digit or combining mark (anything that carries a word on) begins at
// `offset` of `text`; false at the end.
bool continuesWordAt(std::string_view text, std::size_t offset);

}  // namespace vesk::fileindex
