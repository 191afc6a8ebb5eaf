/*
 * Chooses the program and arguments that run a script inline, and explains why two languages have
 * none here.
 */
#include "workflows/script_language.hpp"

namespace vesk {

ScriptInvocation invocation(ScriptLanguage language, const std::string& script, const std::string& query) {
  switch (language) {
    case ScriptLanguage::zsh: return {"/bin/zsh", {"-c", script, "vesk", query}};
    case ScriptLanguage::bash: return {"/bin/bash", {"-c", script, "vesk", query}};
    // Python fills sys.argv[0] with "-c" itself, so no placeholder name is needed and the query is
    // sys.argv[1].
    case ScriptLanguage::python3: return {"/usr/bin/python3", {"-c", script, query}};
    case ScriptLanguage::appleScript:
    case ScriptLanguage::javaScript: return {};
    case ScriptLanguage::ruby: return {"/usr/bin/ruby", {"-e", script, query}};
    case ScriptLanguage::perl: return {"/usr/bin/perl", {"-e", script, query}};
  }
  return {};
}

std::optional<std::string> whyCannotRun(ScriptLanguage language) {
  // Must name the same languages that get an empty invocation above, because callers rely on this
  // check first.
  if (language != ScriptLanguage::appleScript && language != ScriptLanguage::javaScript) return std::nullopt;
  return std::string(title(language)) +
         " scripts run only on macOS, so this script cannot run here. Choose another language and rewrite it.";
}

}  // namespace vesk
