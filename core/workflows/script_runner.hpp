#pragma once
// Running one script of a workflow node: the seam and its child-process implementation.
#include <filesystem>
#include <map>
#include <optional>
#include <string>

#include "workflows/cancellation.hpp"
#include "workflows/script_language.hpp"
#include "workflows/script_result.hpp"

namespace vesk {

// Runs a script in a language with a query, variables and a time-out in seconds. Blocks the
// calling thread until the result is ready and returns it once; never throws: a script that
// cannot start, fails or runs too long is reported inside the result.
class ScriptRunning {
 public:
  virtual ~ScriptRunning() = default;
  virtual ScriptResult run(ScriptLanguage language, const std::string& script, const std::string& query,
                           const std::map<std::string, std::string>& variables, double timeout) const = 0;
  // The same run, stopped early once `cancellation` is raised: the result then comes back
  // with `cancelled` set. A runner that cannot stop a script runs it to its end; this
  // default does.
  virtual ScriptResult run(ScriptLanguage language, const std::string& script, const std::string& query,
                           const std::map<std::string, std::string>& variables, double timeout,
                           const Cancellation& cancellation) const {
    return run(language, script, query, variables, timeout);
  }
};

// Runs scripts as child processes of their interpreter (see `invocation`). The query is the
// script's last argument and also `vesk_query` in its environment; the variables are
// environment variables too. Safe to use from several threads at once.
struct ProcessScriptRunner : ScriptRunning {
  // The folder scripts start in; absent: this process's current folder.
  std::optional<std::filesystem::path> workingDirectory;

  ProcessScriptRunner() = default;
  explicit ProcessScriptRunner(std::optional<std::filesystem::path> folder) : workingDirectory(std::move(folder)) {}

  ScriptResult run(ScriptLanguage language, const std::string& script, const std::string& query,
                   const std::map<std::string, std::string>& variables, double timeout) const override;
  // A cancelled run's process group gets SIGTERM at once and SIGKILL after the grace.
  ScriptResult run(ScriptLanguage language, const std::string& script, const std::string& query,
                   const std::map<std::string, std::string>& variables, double timeout,
                   const Cancellation& cancellation) const override;

 private:
  ScriptResult start(ScriptLanguage language, const std::string& script, const std::string& query,
                     const std::map<std::string, std::string>& variables, double timeout,
                     const Cancellation* cancellation) const;
};

}  // namespace vesk
