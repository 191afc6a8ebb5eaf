// The fuzz target of the MCP request handler: each input is one line as a client could send
// it, handled by a fresh server over a store in memory. Scripts never run: the runner answers
// with the script's own text, so that the script-filter reader gets fuzzed input too.
#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>

#include "agents/agent_tools.hpp"
#include "agents/mcp_server.hpp"
#include "agents/memory_agent_store.hpp"
#include "content/snippet.hpp"
#include "workflows/script_runner.hpp"
#include "workflows/workflow_templates.hpp"

namespace {

struct EchoingScripts : vesk::ScriptRunning {
  vesk::ScriptResult run(vesk::ScriptLanguage, const std::string& script, const std::string&,
                         const std::map<std::string, std::string>&, double) const override {
    return vesk::ScriptResult{script, {}, 0, false};
  }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const std::vector<vesk::Workflow> templates = vesk::WorkflowTemplate::all();
  vesk::MemoryAgentStore store(templates, {vesk::SnippetCollection::starter()});
  EchoingScripts scripts;
  vesk::AgentTools tools(store, scripts);
  vesk::MCPServer server(tools, "fuzz");
  server.handle(std::string_view(reinterpret_cast<const char*>(data), size));
  return 0;
}
