#pragma once
// One line to standard error through C's stdio, so that a program that writes such a line now
// and then does not set up the C++ streams (their locale and its facets) when it starts. Any
// thread.
#include <cstddef>
#include <string_view>

namespace vesk {

// The most of a line that goes out; the rest is counted, not written.
inline constexpr std::size_t kLongestErrorLine = 64 * 1024;

// Writes `line` and a line feed to standard error as one line: controls, direction marks and
// ill-formed UTF-8 in it shown escaped (text::escapedControls, line feeds as "\n"), so that a
// name in it cannot send the terminal a command, and a line longer than kLongestErrorLine cut
// there, saying how much was left out.
void printErrorLine(std::string_view line);

}  // namespace vesk
