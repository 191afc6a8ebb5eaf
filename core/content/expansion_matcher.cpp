/*
 * Builds the list of snippet triggers and finds the one that the typed text ends with. The
 * constructor files the triggers by last character, longest first; feed adds typed characters to a
 * bounded buffer and asks match about its end. The buffer is the state shared between calls, so
 * the caller reports Backspace through deleteBackward and caret moves through reset, or later
 * matches would rest on text no longer before the caret.
 */
#include "content/expansion_matcher.hpp"

#include <algorithm>
#include <unordered_set>

namespace vesk {

std::vector<ExpansionTrigger> ExpansionMatcher::triggers(const std::vector<SnippetCollection>& collections) {
  std::vector<ExpansionTrigger> result;
  std::unordered_set<std::string> taken;
  for (const auto& collection : collections) {
    if (!collection.isEnabled) continue;
    for (const auto& snippet : collection.snippets) {
      if (!snippet.isEnabled || !snippet.autoExpands || snippet.keyword.empty()) continue;
      std::string trigger = collection.prefix + snippet.keyword + collection.suffix;
      // Canonically equivalent spellings are the same trigger.
      if (!taken.insert(text::nfc(trigger)).second) continue;
      result.push_back(ExpansionTrigger{std::move(trigger), snippet, collection.id, collection.excludedBundleIDs});
    }
  }
  return result;
}

ExpansionMatcher::ExpansionMatcher(const std::vector<ExpansionTrigger>& triggers, bool requireWordBoundary)
    : requireWordBoundary_(requireWordBoundary) {
  for (const auto& trigger : triggers) {
    // An empty trigger has no last character to be filed under, and back() below needs one.
    if (trigger.text.empty()) continue;
    auto characters = text::chars(trigger.text);
    text::Char last = characters.back();
    byLastCharacter_[last].push_back(IndexedTrigger{trigger, std::move(characters)});
  }
  for (auto& [last, list] : byLastCharacter_) {
    // With "date" and ";date" both ending the buffer, the longer one is tried first. The stable
    // sort keeps triggers of equal length in the order given.
    std::stable_sort(list.begin(), list.end(), [](const IndexedTrigger& a, const IndexedTrigger& b) {
      return a.characters.size() > b.characters.size();
    });
  }
  // One extra place, because feed appends a character before it drops the oldest.
  buffer_.reserve(kBufferCapacity + 1);
}

std::optional<ExpansionTrigger> ExpansionMatcher::feed(std::string_view typed,
                                                       const std::optional<std::string>& bundleID) {
  const ExpansionTrigger* outcome = nullptr;
  for (text::Char character : text::chars(typed)) {
    buffer_.push_back(character);
    if (buffer_.size() > kBufferCapacity) buffer_.erase(buffer_.begin(), buffer_.end() - kBufferCapacity);
    // Overwritten for each character, so a trigger completed in the middle of `typed` does not
    // count: feeding ";date" and a further "x" in one call does not answer ";date".
    outcome = match(bundleID);
  }
  if (outcome == nullptr) return std::nullopt;
  return *outcome;
}

void ExpansionMatcher::deleteBackward() {
  if (!buffer_.empty()) buffer_.pop_back();
}

void ExpansionMatcher::reset() { buffer_.clear(); }

const ExpansionTrigger* ExpansionMatcher::match(const std::optional<std::string>& bundleID) const {
  if (buffer_.empty()) return nullptr;
  auto filed = byLastCharacter_.find(buffer_.back());
  if (filed == byLastCharacter_.end()) return nullptr;
  for (const auto& candidate : filed->second) {
    if (!endsBuffer(candidate) || !meetsWordBoundary(candidate)) continue;
    const auto& excluded = candidate.trigger.excludedBundleIDs;
    // An excluded application rules out this candidate alone; a shorter trigger from another
    // collection may still match. Without a bundle id no exclusion applies.
    if (bundleID && std::find(excluded.begin(), excluded.end(), *bundleID) != excluded.end()) continue;
    return &candidate.trigger;
  }
  return nullptr;
}

bool ExpansionMatcher::endsBuffer(const IndexedTrigger& candidate) const {
  const auto& characters = candidate.characters;
  // Keeps std::equal within the buffer. It also means that a trigger of more than kBufferCapacity
  // characters never matches.
  if (characters.size() > buffer_.size()) return false;
  return std::equal(characters.rbegin(), characters.rend(), buffer_.rbegin());
}

bool ExpansionMatcher::meetsWordBoundary(const IndexedTrigger& candidate) const {
  // When the trigger fills the whole buffer, nothing is known to stand before it, which counts as
  // a boundary.
  if (!requireWordBoundary_ || buffer_.size() == candidate.characters.size()) return true;
  // For trigger "date" and buffer "update" this is index 6 - 4 - 1 = 1, the "p", a letter, so the
  // trigger is refused.
  text::Char before = buffer_[buffer_.size() - candidate.characters.size() - 1];
  return !text::isLetterOrNumber(before);
}

}  // namespace vesk
