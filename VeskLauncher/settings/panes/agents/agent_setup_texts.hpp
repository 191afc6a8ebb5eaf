#pragma once
// The texts the AI Agents pane offers to copy so that an AI client starts vesk-mcp: the
// client configuration and the Claude Code command, plus the Claude Desktop explanation.
// The helper's path is quoted so that whatever it holds stays one path: a JSON string in
// the configuration, a double-quoted shell word in the command. Pure; any thread.
#include <string>
#include <string_view>

namespace vesk {

// Seven lines, two-space indents, no final line feed:
// {"mcpServers": {"vesk-launcher": {"command": <path as a JSON string>}}}.
std::string mcpConfigText(std::string_view helperPath);

// claude mcp add --scope user vesk-launcher -- "<path>", with \ before each ", \, $ and `
// of the path, so that a shell runs exactly that program.
std::string claudeCodeCommand(std::string_view helperPath);

// Where Claude Desktop's configuration file lives on this system, for the user to read;
// `shownFolder` is Claude's folder as the user knows it ("~/.config/Claude").
std::string claudeDesktopExplanation(std::string_view shownFolder);

}  // namespace vesk
