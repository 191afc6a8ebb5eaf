#pragma once
#include <optional>
#include <string>
#include <vector>

#include "workflows/enum_table.hpp"

namespace vesk {

enum class ScriptLanguage { zsh, bash, python3, appleScript, javaScript, ruby, perl };

template <>
struct EnumTable<ScriptLanguage> {
  static constexpr std::array<EnumCase<ScriptLanguage>, 7> cases{{
      {ScriptLanguage::zsh, "zsh", "zsh"},
      {ScriptLanguage::bash, "bash", "bash"},
      {ScriptLanguage::python3, "python3", "Python 3"},
      {ScriptLanguage::appleScript, "appleScript", "AppleScript"},
      {ScriptLanguage::javaScript, "javaScript", "JavaScript (JXA)"},
      {ScriptLanguage::ruby, "ruby", "Ruby"},
      {ScriptLanguage::perl, "perl", "Perl"},
  }};
};

// How an interpreter is started for a script: the script text goes inline as an argument
// (never through a file) and the query always follows it, even when empty. Shell scripts see
// "vesk" as $0 and the query as $1.
struct ScriptInvocation {
  std::string executable;
  std::vector<std::string> arguments;
  bool operator==(const ScriptInvocation&) const = default;
};

// Languages that cannot run on this system have no interpreter here: an empty invocation.
ScriptInvocation invocation(ScriptLanguage language, const std::string& script, const std::string& query);

// Why scripts in `language` cannot run on this system, as a sentence; nothing for the languages
// that can. AppleScript and JavaScript (JXA) need macOS: new nodes are not offered them, and a
// stored node that holds one keeps it and says this.
std::optional<std::string> whyCannotRun(ScriptLanguage language);

}  // namespace vesk
