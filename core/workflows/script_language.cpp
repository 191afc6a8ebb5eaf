#include "workflows/script_language.hpp"

namespace vesk {

ScriptInvocation invocation(ScriptLanguage language, const std::string& script, const std::string& query) {
  switch (language) {
    case ScriptLanguage::zsh: return {"/bin/zsh", {"-c", script, "vesk", query}};
    case ScriptLanguage::bash: return {"/bin/bash", {"-c", script, "vesk", query}};
    case ScriptLanguage::python3: return {"/usr/bin/python3", {"-c", script, query}};
    case ScriptLanguage::appleScript: return {"/usr/bin/osascript", {"-e", script, query}};
    case ScriptLanguage::javaScript: return {"/usr/bin/osascript", {"-l", "JavaScript", "-e", script, query}};
    case ScriptLanguage::ruby: return {"/usr/bin/ruby", {"-e", script, query}};
    case ScriptLanguage::perl: return {"/usr/bin/perl", {"-e", script, query}};
  }
  return {};
}

}  // namespace vesk
