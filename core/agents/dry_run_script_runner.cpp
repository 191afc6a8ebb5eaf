/*
 * Chooses, by the run-time type of the wrapped runner, whether a script runs through a new process
 * runner for the given folder or through the wrapped one.
 */
#include "agents/dry_run_script_runner.hpp"

namespace vesk {

ScriptResult ProcessScriptRunnerOverride::run(ScriptLanguage language, const std::string& script,
                                              const std::string& query,
                                              const std::map<std::string, std::string>& variables,
                                              double timeout) const {
  // Casting the pointer gives null for another type, where casting the reference would throw.
  if (dynamic_cast<const ProcessScriptRunner*>(&base) != nullptr)
    return ProcessScriptRunner(directory).run(language, script, query, variables, timeout);
  return base.run(language, script, query, variables, timeout);
}

}  // namespace vesk
