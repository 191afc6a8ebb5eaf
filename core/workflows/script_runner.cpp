/*
 * Runs a script as a child process. Both run overloads lead to start, which refuses languages that
 * cannot run here, builds the command and the environment, and passes them to execute.
 */
#include "workflows/script_runner.hpp"

#include "workflows/child_process.hpp"

namespace vesk {

ScriptResult ProcessScriptRunner::run(ScriptLanguage language, const std::string& script, const std::string& query,
                                      const std::map<std::string, std::string>& variables, double timeout) const {
  // A null pointer stands for a run that has no cancellation.
  return start(language, script, query, variables, timeout, nullptr);
}

ScriptResult ProcessScriptRunner::run(ScriptLanguage language, const std::string& script, const std::string& query,
                                      const std::map<std::string, std::string>& variables, double timeout,
                                      const Cancellation& cancellation) const {
  return start(language, script, query, variables, timeout, &cancellation);
}

ScriptResult ProcessScriptRunner::start(ScriptLanguage language, const std::string& script, const std::string& query,
                                        const std::map<std::string, std::string>& variables, double timeout,
                                        const Cancellation* cancellation) const {
  // Must come before invocation, which returns an empty executable for these languages. The reason
  // travels in stderr, with the exit code of a process that could not be started.
  if (auto reason = whyCannotRun(language)) return ScriptResult{.stderr = *reason, .exitCode = -1};
  ScriptInvocation command = invocation(language, script, query);
  // Works on a copy, since the caller's map is const and the query is added next.
  std::map<std::string, std::string> environment = variables;
  environment["vesk_query"] = query;  // the query wins over a variable of that name
  return execute(command.executable, command.arguments, environment, workingDirectory, timeout, {}, cancellation);
}

}  // namespace vesk
