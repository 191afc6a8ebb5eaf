#include "agents/mcp_server.hpp"

#include <algorithm>

#include "foundation/json_writer.hpp"
#include "foundation/text.hpp"

namespace vesk {

using nlohmann::json;

namespace {

json success(const json& id, json result) {
  return json{{"jsonrpc", "2.0"}, {"id", id}, {"result", std::move(result)}};
}

}  // namespace

json MCPServer::errorResponse(const json& id, int code, const std::string& message) {
  return json{{"jsonrpc", "2.0"}, {"id", id}, {"error", {{"code", code}, {"message", message}}}};
}

std::string MCPServer::serialize(const json& value) {
  try {
    return writeJson(value, kCompactJson);
  } catch (...) {
    return R"({"jsonrpc":"2.0","id":null,"error":{"code":-32603,"message":"Internal error"}})";
  }
}

std::optional<std::string> MCPServer::handle(std::string_view line) {
  std::string text = text::validUTF8(line);
  json document = json::parse(text, nullptr, false);
  if (document.is_discarded() || !(document.is_object() || document.is_array()))
    return serialize(errorResponse(nullptr, -32700, "Parse error"));

  if (document.is_array()) {
    bool allObjects = std::all_of(document.begin(), document.end(), [](const json& e) { return e.is_object(); });
    if (!allObjects) return serialize(errorResponse(nullptr, -32600, "Invalid request"));
    json responses = json::array();
    for (const auto& element : document) {
      if (auto response = handleMessage(element)) responses.push_back(std::move(*response));
    }
    if (responses.empty()) return std::nullopt;
    return serialize(responses);
  }

  if (auto response = handleMessage(document)) return serialize(*response);
  return std::nullopt;
}

std::optional<json> MCPServer::handleMessage(const json& message) {
  auto idMember = message.find("id");
  bool hasId = idMember != message.end();
  json id = hasId ? *idMember : json(nullptr);

  auto methodMember = message.find("method");
  if (methodMember == message.end() || !methodMember->is_string()) {
    if (hasId) return errorResponse(id, -32600, "Invalid request");
    return std::nullopt;
  }
  if (!hasId) return std::nullopt;  // notifications get no answer

  const std::string& method = methodMember->get_ref<const std::string&>();
  auto paramsMember = message.find("params");
  json params = (paramsMember != message.end() && paramsMember->is_object()) ? *paramsMember : json::object();

  if (method == "initialize") return success(id, initializeResult(params));
  if (method == "ping") return success(id, json::object());
  if (method == "tools/list") return success(id, toolsListResult());
  if (method == "tools/call") {
    auto name = params.find("name");
    if (name == params.end() || !name->is_string())
      return errorResponse(id, -32602, "tools/call needs a tool \"name\"");
    const std::string& toolName = name->get_ref<const std::string&>();
    auto catalogue = tools_.tools();
    bool known = std::any_of(catalogue.begin(), catalogue.end(), [&](const auto& t) { return t.name == toolName; });
    if (!known) return errorResponse(id, -32602, "Unknown tool: " + toolName);
    auto arguments = params.find("arguments");
    json args = (arguments != params.end() && arguments->is_object()) ? *arguments : json::object();
    ToolResult result = tools_.call(toolName, args);
    return success(id, json{{"content", json::array({json{{"type", "text"}, {"text", result.text}}})},
                            {"isError", result.isError}});
  }
  return errorResponse(id, -32601, "Method not found: " + method);
}

json MCPServer::initializeResult(const json& params) const {
  std::string requested = latestProtocolVersion;
  auto version = params.find("protocolVersion");
  if (version != params.end() && version->is_string()) requested = version->get<std::string>();
  bool supported = std::any_of(supportedProtocolVersions.begin(), supportedProtocolVersions.end(),
                               [&](const char* v) { return requested == v; });
  return json{{"protocolVersion", supported ? requested : std::string(latestProtocolVersion)},
              {"capabilities", {{"tools", {{"listChanged", false}}}}},
              {"serverInfo", {{"name", serverName}, {"title", serverTitle}, {"version", version_}}},
              {"instructions", instructions}};
}

json MCPServer::toolsListResult() const {
  json list = json::array();
  for (const auto& tool : tools_.tools())
    list.push_back(json{{"name", tool.name}, {"description", tool.description}, {"inputSchema", tool.inputSchema}});
  return json{{"tools", list}};
}

}  // namespace vesk
