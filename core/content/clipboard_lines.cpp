/*
 * Splits text at line feeds and drops the empty pieces, so "a\n\nb" gives "a" and "b".
 */
#include "content/clipboard_lines.hpp"

#include "foundation/text.hpp"

namespace vesk {

std::vector<std::string> clipboardLines(std::string_view text) {
  std::vector<std::string> lines;
  std::string piece;
  text::forEachCharacter(text, [&](std::string_view character) {
    if (character == "\n") {
      if (!piece.empty()) lines.push_back(std::move(piece));
      // A moved-from string has an unspecified value, so it is emptied before reuse.
      piece.clear();
    } else {
      piece.append(character);
    }
  });
  if (!piece.empty()) lines.push_back(std::move(piece));
  return lines;
}

}  // namespace vesk
