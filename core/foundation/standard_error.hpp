#pragma once
// One line to standard error through C's stdio, so that a program that writes such a line now
// and then does not set up the C++ streams (their locale and its facets) when it starts. Any
// thread.
#include <string_view>

namespace vesk {

// Writes `line` and a line feed to standard error.
void printErrorLine(std::string_view line);

}  // namespace vesk
