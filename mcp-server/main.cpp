// vesk-mcp: the MCP server AI clients start. It speaks JSON-RPC over standard input and
// output, one message per line, against the launcher's data folder.
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

#include "agents/agent_tools.hpp"
#include "agents/file_agent_store.hpp"
#include "agents/line_loop.hpp"
#include "agents/mcp_server.hpp"
#include "foundation/data_folder.hpp"
#include "workflows/script_runner.hpp"

#ifndef VESK_VERSION
#define VESK_VERSION "1.0.0"
#endif

int main() {
  // A client that goes away must not kill us in the middle of a write.
  std::signal(SIGPIPE, SIG_IGN);

  std::filesystem::path dataFolder;
  if (const char* chosen = std::getenv("VESK_DATA_DIR")) {
    dataFolder = std::filesystem::absolute(chosen);
  } else {
    dataFolder = vesk::Paths::dataDirectory();
  }
  std::string shown = dataFolder.string();
  while (shown.size() > 1 && shown.back() == '/') shown.pop_back();

  vesk::FileAgentStore store(dataFolder);
  store.removeLeftoverTemporaries();
  vesk::ProcessScriptRunner scripts;
  vesk::AgentTools tools(store, scripts);
  vesk::MCPServer server(tools, VESK_VERSION);

  std::string announcement = "vesk-mcp: serving " + shown + "\n";
  [[maybe_unused]] auto ignored = ::write(STDERR_FILENO, announcement.data(), announcement.size());

  vesk::serveLines(
      STDIN_FILENO, STDOUT_FILENO, [&](std::string_view line) { return server.handle(line); },
      [] { return vesk::MCPServer::lineTooLongReply(vesk::kMaxLineBytes); });
  return 0;
}
