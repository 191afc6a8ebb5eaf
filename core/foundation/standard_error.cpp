/*
 * Cuts the line before escaping it, so escapes may take the output past the limit, then writes it
 * in one call.
 */
#include "foundation/standard_error.hpp"

#include <cstdio>
#include <string>

#include "foundation/shown_text.hpp"

namespace vesk {

void printErrorLine(std::string_view line) {
  const std::string whole =
      text::escapedControls(text::cutSayingHowMuch(line, kLongestErrorLine), text::LineFeeds::escaped) + '\n';
  std::fwrite(whole.data(), 1, whole.size(), stderr);
}

}  // namespace vesk
