/*
 * Tests and removes prefixes by whole characters instead of bytes, with one shared helper that
 * returns the length to drop.
 */
#include "search/character_prefix.hpp"

#include <vector>

#include "foundation/text.hpp"

namespace vesk {

namespace {
// The number of characters of `prefix` when `text` begins with it.
std::optional<std::size_t> matchedPrefixLength(std::string_view text, std::string_view prefix) {
  const std::vector<text::Char> wanted = text::chars(prefix);
  // A text shorter than the prefix yields fewer characters and so differs. An empty prefix matches
  // with length 0.
  if (text::chars(text::prefixCharacters(text, wanted.size())) != wanted) return std::nullopt;
  return wanted.size();
}
}  // namespace

bool beginsWithCharacters(std::string_view text, std::string_view prefix) {
  return matchedPrefixLength(text, prefix).has_value();
}

std::optional<std::string> droppingCharacterPrefix(std::string_view text, std::string_view compared,
                                                   std::string_view prefix) {
  // The length is measured in `compared` but cut from `text`, so the two must correspond character
  // by character, as a lower-cased copy of plain ASCII does.
  auto length = matchedPrefixLength(compared, prefix);
  if (!length) return std::nullopt;
  return text::substringCharacters(text, *length);
}

}  // namespace vesk
