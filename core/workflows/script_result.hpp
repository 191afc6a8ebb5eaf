#pragma once
#include <string>

#include "foundation/text.hpp"

namespace vesk {

// What one script run produced. `exitCode` is -1 when the process could not be started.
struct ScriptResult {
  std::string stdout;  // raw bytes
  std::string stderr;  // raw bytes, or the launch-failure message
  int exitCode = 0;
  bool timedOut = false;
  bool cancelled = false;  // stopped because its caller no longer wanted it

  std::string stdoutText() const { return text::validUTF8(stdout); }
  std::string stderrText() const { return text::validUTF8(stderr); }
  bool operator==(const ScriptResult&) const = default;
};

}  // namespace vesk
