/*
 * Collects characters into a line until a newline closes a non-empty one.
 */
#include "launcher/controller/snippet_name.hpp"

#include <optional>

#include "foundation/text.hpp"

namespace vesk::launcher {

std::string snippetName(const std::string& text) {
  std::optional<std::string> firstLine;
  std::string line;
  text::forEachCharacter(text, [&](std::string_view character) {
    if (firstLine) return;
    if (!text::isNewline(character)) {
      line.append(character);
      return;
    }
    if (!line.empty()) firstLine = std::move(line);
  });
  // With firstLine unset, no newline closed a line: the last line serves, or the text itself when
  // it holds only newlines.
  const std::string name = firstLine.value_or(line.empty() ? text : line);
  if (text::characterCount(name) <= 40) return name;
  return text::prefixCharacters(name, 39) + "…";
}

}  // namespace vesk::launcher
