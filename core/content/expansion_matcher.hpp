#pragma once
// Spots snippet triggers in typed text, keystroke by keystroke. Keeps the last characters
// the user typed and files every trigger under its last character, so that each keystroke
// is compared only with the triggers that end in it.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "content/snippet.hpp"
#include "foundation/text.hpp"

namespace vesk {

// One typed trigger: the text to type and the snippet it inserts.
struct ExpansionTrigger {
  std::string text;  // collection prefix + keyword + collection suffix
  Snippet snippet;
  std::string collectionID;
  std::vector<std::string> excludedBundleIDs;  // the collection's excluded applications

  bool operator==(const ExpansionTrigger&) const = default;
};

class ExpansionMatcher {
 public:
  static constexpr std::size_t kBufferCapacity = 64;

  // The triggers of the enabled, auto-expanding snippets with a keyword in the enabled
  // collections; the first snippet to claim a trigger text keeps it.
  static std::vector<ExpansionTrigger> triggers(const std::vector<SnippetCollection>& collections);

  ExpansionMatcher() = default;
  ExpansionMatcher(const std::vector<ExpansionTrigger>& triggers, bool requireWordBoundary);

  // Appends each character of `typed` to the buffer and answers the trigger that the
  // buffer ends with after the last of them, if any. The buffer is not cleared by a match.
  std::optional<ExpansionTrigger> feed(std::string_view typed, const std::optional<std::string>& bundleID);
  // Forgets the last typed character (Backspace).
  void deleteBackward();
  // Forgets everything typed (the caret may have moved).
  void reset();

  bool isEmpty() const { return byLastCharacter_.empty(); }
  bool requireWordBoundary() const { return requireWordBoundary_; }
  // The buffered characters, oldest first.
  const std::vector<text::Char>& buffer() const { return buffer_; }

 private:
  struct IndexedTrigger {
    ExpansionTrigger trigger;
    std::vector<text::Char> characters;
  };

  const ExpansionTrigger* match(const std::optional<std::string>& bundleID) const;
  bool endsBuffer(const IndexedTrigger& candidate) const;
  bool meetsWordBoundary(const IndexedTrigger& candidate) const;

  std::unordered_map<text::Char, std::vector<IndexedTrigger>> byLastCharacter_;  // longest first
  std::vector<text::Char> buffer_;
  bool requireWordBoundary_ = false;
};

}  // namespace vesk
