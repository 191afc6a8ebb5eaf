/*
 * Reads a snippet row's text id back into its collection and snippet.
 */
#include "search/snippet_key.hpp"

#include <vector>

namespace vesk {

std::optional<SnippetKey> SnippetKey::of(std::string_view id) {
  std::vector<std::string> parts;
  std::string_view rest = id;
  // Counts parts kept, not colons passed; the remainder stays whole, so "snip:a:b:c" gives
  // collection "a" and snippet "b:c".
  while (parts.size() < 2) {
    auto colon = rest.find(':');
    if (colon == std::string_view::npos) break;
    if (colon > 0) parts.emplace_back(rest.substr(0, colon));
    rest.remove_prefix(colon + 1);
  }
  if (!rest.empty()) parts.emplace_back(rest);
  if (parts.size() != 3) return std::nullopt;
  return SnippetKey{std::move(parts[1]), std::move(parts[2])};
}

}  // namespace vesk
