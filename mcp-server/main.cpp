// vesk-mcp: the MCP server AI clients start. It speaks JSON-RPC over standard input and
// output, one message per line, against the launcher's data folder.
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>
#include <unistd.h>

#include "agents/agent_tools.hpp"
#include "agents/file_agent_store.hpp"
#include "agents/line_loop.hpp"
#include "agents/mcp_server.hpp"
#include "foundation/data_folder.hpp"
#include "workflows/script_runner.hpp"

namespace {

constexpr std::string_view kUsage =
    "Usage: vesk-mcp [OPTION]\n"
    "The MCP server of Vesk Launcher: an AI client starts it and talks JSON-RPC on standard\n"
    "input and output, one message per line. It works in the launcher's data folder, or in\n"
    "VESK_DATA_DIR when that is set.\n"
    "\n"
    "  -h, --help  print this help and exit\n"
    "  --version   print the version and the licence and exit\n";

void writeAll(int fd, std::string_view text) {
  while (!text.empty()) {
    const auto written = ::write(fd, text.data(), text.size());
    if (written <= 0) return;
    text.remove_prefix(static_cast<std::size_t>(written));
  }
}

}  // namespace

int main(int argc, char** argv) {
  auto say = [](const std::string& line) { writeAll(STDERR_FILENO, "vesk-mcp: " + line + "\n"); };
  if (argc > 1) {
    const std::string_view option = argv[1];
    if (argc == 2 && (option == "--help" || option == "-h")) {
      writeAll(STDOUT_FILENO, kUsage);
      return 0;
    }
    if (argc == 2 && option == "--version") {
      writeAll(STDOUT_FILENO, "vesk-mcp " VESK_VERSION "\nLicense " VESK_LICENSE "\n");
      return 0;
    }
    // A known option followed by more, an unknown option, or an argument of no option.
    const bool known = option == "--help" || option == "-h" || option == "--version";
    if (!known && option.starts_with('-')) say("unknown option '" + std::string(option) + "'");
    else say("unexpected argument '" + std::string(argv[known ? 2 : 1]) + "'");
    writeAll(STDERR_FILENO, kUsage);
    return 2;
  }
  // A client that goes away must not kill us in the middle of a write.
  std::signal(SIGPIPE, SIG_IGN);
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
