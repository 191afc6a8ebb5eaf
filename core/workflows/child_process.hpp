#pragma once
// Starts one child process for a script and waits for what it produces.
#include <cstddef>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "workflows/cancellation.hpp"
#include "workflows/script_result.hpp"

namespace vesk {

struct ChildProcessLimits {
  // Each output stream keeps at most this many bytes; the rest is read and dropped.
  std::size_t outputCap = 16 * 1024 * 1024;
  // After the time-out's SIGTERM, what is left of the process group is killed after this.
  double killGraceSeconds = 2.0;
  // After the script exits, output still arriving (a background child holding the pipe)
  // is read for at most this long.
  double drainSeconds = 1.0;
};

// The search path every script starts with (workflow variables may replace it).
inline constexpr const char* kScriptSearchPath = "/opt/homebrew/bin:/usr/local/bin:/usr/bin:/bin:/usr/sbin:/sbin";

// Runs `executable` with `arguments` in its own process group: the inherited environment,
// then PATH = kScriptSearchPath, then `environment` over both; standard input at end-of-file.
// Blocks until the result is ready; never throws. At `timeoutSeconds` the group gets SIGTERM
// (and `timedOut` is set), then SIGKILL after the grace; the same happens at once when
// `cancellation` is raised (and `cancelled` is set), and nothing starts when it already is.
// Signals go only to our own unreaped child's group, so they can never reach an unrelated
// process.
ScriptResult execute(const std::string& executable, const std::vector<std::string>& arguments,
                     const std::map<std::string, std::string>& environment,
                     const std::optional<std::filesystem::path>& workingDirectory, double timeoutSeconds,
                     const ChildProcessLimits& limits = {}, const Cancellation* cancellation = nullptr);

}  // namespace vesk
