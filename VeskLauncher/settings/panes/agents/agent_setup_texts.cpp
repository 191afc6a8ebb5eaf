#include "settings/panes/agents/agent_setup_texts.hpp"

#include <nlohmann/json.hpp>

namespace vesk {

namespace {

// The path as a JSON string, quotes included. Bytes that are not UTF-8 become U+FFFD
// rather than breaking the text.
std::string jsonString(std::string_view text) {
  return nlohmann::json(std::string(text)).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

// Inside double quotes the shell still gives these four characters a meaning.
std::string shellDoubleQuoted(std::string_view text) {
  std::string quoted = "\"";
  for (char c : text) {
    if (c == '"' || c == '\\' || c == '$' || c == '`') quoted += '\\';
    quoted += c;
  }
  return quoted + "\"";
}

}  // namespace

std::string mcpConfigText(std::string_view helperPath) {
  return "{\n"
         "  \"mcpServers\": {\n"
         "    \"vesk-launcher\": {\n"
         "      \"command\": " +
         jsonString(helperPath) +
         "\n"
         "    }\n"
         "  }\n"
         "}";
}

std::string claudeCodeCommand(std::string_view helperPath) {
  return "claude mcp add --scope user vesk-launcher -- " + shellDoubleQuoted(helperPath);
}

std::string claudeDesktopExplanation(std::string_view shownFolder) {
  return "Add to " + std::string(shownFolder) +
         "/claude_desktop_config.json (merge with any existing \"mcpServers\"), then restart Claude.";
}

}  // namespace vesk
