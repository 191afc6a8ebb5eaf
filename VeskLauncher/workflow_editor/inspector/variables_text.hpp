#pragma once
// The workflow inspector's variables as text: one "name=value" a line. Pure; any thread.
#include <map>
#include <string>

namespace vesk {

// The variables sorted by name in code-point order (UTF-8 bytes compared), one "name=value"
// a line, joined by line feeds with none after the last; "" for none.
std::string formatVariables(const std::map<std::string, std::string>& variables);

// Reads typed text back: lines split at line feeds (a carriage return before one is dropped),
// each cut at its first "="; the name trimmed of spaces and tabs, the value kept as it is.
// Lines without "=" or with an empty name are skipped; a later line wins over an earlier one.
std::map<std::string, std::string> parseVariables(const std::string& text);

}  // namespace vesk
