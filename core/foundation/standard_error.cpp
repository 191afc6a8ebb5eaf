#include "foundation/standard_error.hpp"

#include <cstdio>
#include <string>

namespace vesk {

void printErrorLine(std::string_view line) {
  const std::string whole = std::string(line) + '\n';
  std::fwrite(whole.data(), 1, whole.size(), stderr);
}

}  // namespace vesk
