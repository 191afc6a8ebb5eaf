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
  // After the SIGTERM of the script's end, its time-out or a cancellation, whatever of the
  // script is left is killed after this.
  double killGraceSeconds = 2.0;
  // After the run has ended, output still arriving (from a process that is no descendant of
  // the script but was handed its pipe) is read for at most this long.
  double drainSeconds = 1.0;
};

// The search path every script starts with (workflow variables may replace it).
inline constexpr const char* kScriptSearchPath = "/opt/homebrew/bin:/usr/local/bin:/usr/bin:/bin:/usr/sbin:/sbin";

// Runs `executable` with `arguments` in its own process group, below a guard process (see
// script_guard.hpp): the inherited environment, then PATH = kScriptSearchPath, then
// `environment` over both; standard input at end-of-file, no other inherited descriptor.
// Blocks until the result is ready; never throws. Nothing the script started outlives it:
// when it exits, every process it left behind (in its group or not) gets SIGTERM, then
// SIGKILL after the grace, and the result comes once they are gone. At `timeoutSeconds` the
// same happens to the script itself (and `timedOut` is set), and at once when `cancellation`
// is raised (and `cancelled` is set); nothing starts when it already is. Should the calling
// program end first, the guard ends the script the same way. Signals reach only the guard's
// own descendants, never an unrelated process.
ScriptResult execute(const std::string& executable, const std::vector<std::string>& arguments,
                     const std::map<std::string, std::string>& environment,
                     const std::optional<std::filesystem::path>& workingDirectory, double timeoutSeconds,
                     const ChildProcessLimits& limits = {}, const Cancellation* cancellation = nullptr);

}  // namespace vesk
