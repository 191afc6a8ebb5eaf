/*
 * Converts a workflow's variables to editable text and back. The trip is not exact for each map: a
 * name with outer blanks or an "=" in it, or a value with a line feed, reads back differently.
 */
#include "workflow_editor/inspector/variables_text.hpp"

#include "foundation/text.hpp"

namespace vesk {

std::string formatVariables(const std::map<std::string, std::string>& variables) {
  // std::map<std::string> already orders by bytes, which for UTF-8 is code-point order.
  std::string out;
  for (const auto& [name, value] : variables) {
    // Each entry adds at least "=", so out is empty only before the first one.
    if (!out.empty()) out += '\n';
    out += name + "=" + value;
  }
  return out;
}

std::map<std::string, std::string> parseVariables(const std::string& text) {
  std::map<std::string, std::string> variables;
  std::size_t start = 0;
  // The last line sets start to size + 1, which ends the loop. Text ending in a line feed gives
  // one more, empty line, which is skipped for having no "=".
  while (start <= text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    std::string_view line(text.data() + start, end - start);
    if (end < text.size() && !line.empty() && line.back() == '\r') line.remove_suffix(1);
    start = end + 1;
    const std::size_t equals = line.find('=');
    if (equals == std::string_view::npos) continue;
    std::string name = text::trimmedSpacesAndTabs(line.substr(0, equals));
    if (name.empty()) continue;
    // "a = b=c" stores " b=c" under "a".
    variables[name] = std::string(line.substr(equals + 1));
  }
  return variables;
}

}  // namespace vesk
