#pragma once
// The tiered fuzzy matcher: exact, prefix, word start, acronym, substring, subsequence.
// Queries and candidates are folded once (QueryText per keystroke, MatchText or a
// MatchCatalog per catalog build); match() only compares folded characters. Pure functions
// over values: any thread.
#include <bit>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/text.hpp"

namespace vesk {

// Every folded character also has a one-byte form: an ASCII character is its own byte, any
// other character a byte of 0x80 or above that stands for it (several share one). Equal
// characters have equal bytes, so a query whose bytes are no subsequence of a text's bytes
// cannot match it; for a text that is all ASCII the bytes are the characters themselves.

struct QueryText {
  std::string raw;
  std::vector<text::Char> chars;    // trimmed of spaces and tabs, folded
  std::vector<text::Char> compact;  // chars without U+0020
  std::uint64_t charSet = 0;        // coarse set of the characters of compact (derived)
  std::string bytes;                // the one-byte forms of chars (derived)
  std::string compactBytes;         // the one-byte forms of compact (derived)
  bool isAscii = true;              // every character of chars is ASCII (derived)

  QueryText() = default;
  explicit QueryText(std::string_view typed);
  bool isEmpty() const { return compact.empty(); }
  bool operator==(const QueryText&) const = default;
};

// The word starts of a prepared text in ascending order: a list, or for a text of up to 128
// characters (as catalogs keep them) the bits of two masks.
class WordStarts {
 public:
  class iterator {
   public:
    using value_type = std::uint32_t;
    using difference_type = std::ptrdiff_t;
    using iterator_category = std::forward_iterator_tag;
    using reference = std::uint32_t;
    using pointer = void;

    iterator() = default;
    std::uint32_t operator*() const {
      if (listed_ != nullptr) return *listed_;
      return static_cast<std::uint32_t>(low_ != 0 ? std::countr_zero(low_) : 64 + std::countr_zero(high_));
    }
    iterator& operator++() {
      if (listed_ != nullptr) {
        ++listed_;
      } else if (low_ != 0) {
        low_ &= low_ - 1;
      } else {
        high_ &= high_ - 1;
      }
      return *this;
    }
    iterator operator++(int) {
      iterator before = *this;
      ++*this;
      return before;
    }
    bool operator==(const iterator&) const = default;

   private:
    friend class WordStarts;
    const std::uint32_t* listed_ = nullptr;
    std::uint64_t low_ = 0;
    std::uint64_t high_ = 0;
  };

  WordStarts() = default;
  explicit WordStarts(std::span<const std::uint32_t> list)
      : list_(list.data()), size_(static_cast<std::uint32_t>(list.size())) {}
  // Bit i of `low`, and bit i - 64 of `high`, set: a word starts at i; `count` bits are set.
  WordStarts(std::uint64_t low, std::uint64_t high, std::uint32_t count) : low_(low), high_(high), size_(count) {}

  std::size_t size() const { return size_; }
  bool empty() const { return size_ == 0; }
  // Whether the starts are a list; a text of more than 128 characters always has one.
  bool isList() const { return list_ != nullptr || size_ == 0; }
  std::span<const std::uint32_t> list() const { return {list_, size_}; }

  iterator begin() const {
    iterator at;
    at.listed_ = list_;
    if (list_ == nullptr) {
      at.low_ = low_;
      at.high_ = high_;
    }
    return at;
  }
  iterator end() const {
    iterator at;
    if (list_ != nullptr) at.listed_ = list_ + size_;
    return at;
  }

 private:
  const std::uint32_t* list_ = nullptr;  // null when the masks hold the starts
  std::uint64_t low_ = 0;
  std::uint64_t high_ = 0;
  std::uint32_t size_ = 0;
};

// A prepared candidate as match() reads it, wherever it is stored: a MatchText or a range of
// a MatchCatalog's block. Valid as long as that storage is left alone.
struct MatchView {
  std::string_view bytes;             // one byte per character
  const text::Char* chars = nullptr;  // bytes.size() folded characters; null when all are ASCII
  WordStarts wordStarts;
  std::uint64_t charSet = 0;
  std::uint64_t startMask = 0;      // bit i set: a word starts at i (for i below 64)
  std::uint64_t highStartMask = 0;  // bit i set: a word starts at 64 + i (for 64 + i below 128)
  bool readsAhead = false;          // 128 bytes from bytes.data() may be read (catalogs pad)

  std::size_t size() const { return bytes.size(); }
};

struct MatchText {
  std::string original;
  std::vector<text::Char> chars;  // one folded character per character of original
  std::vector<bool> wordStart;
  std::vector<std::uint32_t> wordStarts;
  // A coarse set of the characters of chars, derived by the constructor: match() turns away
  // texts that lack a character of the query without reading them.
  std::uint64_t charSet = 0;
  std::string bytes;  // the one-byte forms of chars (derived)

  MatchText() = default;
  explicit MatchText(std::string_view candidate);
  MatchView view() const;
  bool operator==(const MatchText&) const = default;
};

struct Match {
  double score = 0;
  std::vector<std::uint32_t> indices;
  bool operator==(const Match&) const = default;
};

// What scoring gives for a text that does not match above the floor; every score is above it.
inline constexpr double kNoScore = -1;

namespace FuzzyMatcher {
std::optional<Match> match(const QueryText& query, const MatchView& text);
std::optional<Match> match(const QueryText& query, const MatchText& text);
// The score match() gives, without the positions: for filtering or ranking many candidates
// before working out the highlights of the few shown.
std::optional<double> score(const QueryText& query, const MatchView& text);
// The score score() gives when it is above `floor`, else kNoScore, working out only the tiers
// that could score above it: for keeping the best of many candidates. A plain number, so that
// ranking many texts keeps it in a register.
double scoreAbove(const QueryText& query, const MatchView& text, double floor);
// The same for a candidate met once, such as a line of a filter's input: prepared in scratch
// space of the calling thread, kept nowhere.
std::optional<double> score(const QueryText& query, std::string_view candidate);
// The subsequence tier's score of ascending positions in `text` (0.1 to 0.58; 0 for none).
double subsequenceScore(const std::vector<std::uint32_t>& indices, const MatchText& text);
// Whether `candidate`, not yet prepared, may match: false only when its prepared form
// certainly cannot, so a caller can skip preparing it. Costs a pass over a few bytes.
bool mayMatch(const QueryText& query, std::string_view candidate);
// Whether a prepared text of `length` characters, with the coarse set `charSet` of them, may
// match: false when it is shorter than the query or lacks one of its characters, which match()
// turns away without reading the text. Inline: a keystroke asks it of every candidate.
inline bool mayHold(const QueryText& query, std::size_t length, std::uint64_t charSet) {
  const std::size_t m = query.compact.size();
  return m != 0 && length >= m && (query.charSet & ~charSet) == 0;
}
}  // namespace FuzzyMatcher

}  // namespace vesk
