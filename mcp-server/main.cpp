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

  auto say = [](const std::string& line) {
    std::string text = "vesk-mcp: " + line + "\n";
    [[maybe_unused]] auto ignored = ::write(STDERR_FILENO, text.data(), text.size());
  };
  std::filesystem::path dataFolder;
  if (const char* chosen = std::getenv("VESK_DATA_DIR")) {
    dataFolder = std::filesystem::absolute(chosen);
    // The folder was named for us: one that cannot be made private is not served at all.
    if (auto problem = vesk::Paths::createPrivateDirectory(dataFolder)) {
      say(problem->message);
      return 1;
    }
  } else {
    auto choice = vesk::Paths::chooseDataDirectory();
    if (choice.refused) say(choice.refused->message);
    dataFolder = choice.folder;
  }
  std::string shown = dataFolder.string();
  while (shown.size() > 1 && shown.back() == '/') shown.pop_back();

  vesk::FileAgentStore store(dataFolder, say);
  store.removeLeftoverTemporaries();
  vesk::ProcessScriptRunner scripts;
  vesk::AgentTools tools(store, scripts);
  vesk::MCPServer server(tools, VESK_VERSION);

  say("serving " + shown);

  vesk::serveLines(
      STDIN_FILENO, STDOUT_FILENO, [&](std::string_view line) { return server.handle(line); },
      [] { return vesk::MCPServer::lineTooLongReply(vesk::kMaxLineBytes); });
  return 0;
}
