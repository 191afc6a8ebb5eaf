#include "workflows/script_runner.hpp"

#include "workflows/child_process.hpp"

namespace vesk {

ScriptResult ProcessScriptRunner::run(ScriptLanguage language, const std::string& script, const std::string& query,
                                      const std::map<std::string, std::string>& variables, double timeout) const {
  ScriptInvocation command = invocation(language, script, query);
  std::map<std::string, std::string> environment = variables;
  environment["vesk_query"] = query;  // the query wins over a variable of that name
  return execute(command.executable, command.arguments, environment, workingDirectory, timeout);
}

}  // namespace vesk
