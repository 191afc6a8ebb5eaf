/*
 * Turns one line of JSON-RPC into at most one reply line. The line is parsed into a document, each
 * request object in it is sorted into an immediate answer, a tool call or nothing, and the calls
 * then go to the catalogue together. Results are woven back in request order and serialised. The
 * sorted requests hold pointers and references into the parsed document, so it has to stay alive
 * and unmodified until the answers are built.
 */
#include "agents/mcp_server.hpp"

#include <algorithm>

#include "foundation/json_read.hpp"
#include "foundation/json_writer.hpp"
#include "foundation/text.hpp"

namespace vesk {

using nlohmann::json;

namespace {

// Built member by member so that a long result is moved in, never copied.
json success(const json& id, json result) {
  json response = json::object();
  response["jsonrpc"] = "2.0";
  response["id"] = id;
  response["result"] = std::move(result);
  return response;
}

}  // namespace

json MCPServer::errorResponse(const json& id, int code, const std::string& message) {
  return json{{"jsonrpc", "2.0"}, {"id", id}, {"error", {{"code", code}, {"message", message}}}};
}

// If writing the JSON throws, the caller still gets a valid line: the fallback is a finished
// literal that needs no further writing. It stands for the whole line, a batch included.
std::string MCPServer::serialize(const json& value) {
  try {
    return writeJson(value, kCompactJson);
  } catch (...) {
    return R"({"jsonrpc":"2.0","id":null,"error":{"code":-32603,"message":"Internal error"}})";
  }
}

// The limit is given in whole MiB, rounded down: 16777216 bytes reads as 16.
std::string MCPServer::lineTooLongReply(std::size_t limitBytes) {
  return serialize(errorResponse(
      nullptr, -32600,
      "Invalid request: a message may be at most " + std::to_string(limitBytes / (1024 * 1024)) + " MiB long"));
}

std::optional<std::string> MCPServer::handle(std::string_view line) {
  // The line loop hands over valid UTF-8 already; only other callers pay for a repaired copy.
  std::string repaired;
  // `line` is pointed at `repaired`, which is therefore declared outside this block and lives
  // until parsing is done.
  if (!text::isValidUTF8(line)) {
    repaired = text::validUTF8(line);
    line = repaired;
  }
  json document;
  try {
    document = parseJson(line);
  } catch (const DecodeError&) {
    return serialize(errorResponse(nullptr, -32700, "Parse error"));
  }
  if (!(document.is_object() || document.is_array())) return serialize(errorResponse(nullptr, -32700, "Parse error"));

  if (document.is_array()) {
    // One element that is not an object rejects the entire batch with a single error, before any
    // tool has run.
    bool allObjects = std::all_of(document.begin(), document.end(), [](const json& e) { return e.is_object(); });
    if (!allObjects) return serialize(errorResponse(nullptr, -32600, "Invalid request"));
    std::vector<const json*> messages;
    messages.reserve(document.size());
    for (const auto& element : document) messages.push_back(&element);
    json responses = answer(messages);
    if (responses.empty()) return std::nullopt;
    return serialize(responses);
  }

  // A lone object runs as a batch of one, and its answer is unwrapped from the array.
  json responses = answer({&document});
  if (responses.empty()) return std::nullopt;
  return serialize(responses[0]);
}

// The tool calls of the line run together, after every other request was answered; their
// answers then take their places.
json MCPServer::answer(const std::vector<const json*>& messages) {
  std::vector<Request> requests;
  requests.reserve(messages.size());
  std::vector<ToolCall> calls;
  for (const json* message : messages) {
    requests.push_back(request(*message));
    // Copying a ToolCall copies only its references, which lead into the document and not into
    // `requests`.
    if (requests.back().call) calls.push_back(*requests.back().call);
  }
  std::vector<ToolResult> results = calls.empty() ? std::vector<ToolResult>{} : tools_.callAll(calls);
  json responses = json::array();
  // Counts tool calls only, not requests. For a line with call A, a ping and call B, `results`
  // holds two entries: A takes index 0, the ping uses its own answer, and B takes index 1. This
  // relies on callAll giving one result per call, in order.
  std::size_t next = 0;
  for (auto& each : requests) {
    if (each.call) {
      responses.push_back(toolAnswer(*each.id, std::move(results.at(next++))));
    } else if (each.answer) {
      responses.push_back(std::move(*each.answer));
    }
  }
  return responses;
}

MCPServer::Request MCPServer::request(const json& message) {
  // Both are static because references are bound to them; a returned ToolCall may still refer to
  // kEmptyObject after this method ends.
  static const json kAbsent = nullptr;
  static const json kEmptyObject = json::object();
  auto idMember = message.find("id");
  // Presence is what counts: a request with "id": null is answered, one without the member is not.
  bool hasId = idMember != message.end();
  const json& id = hasId ? *idMember : kAbsent;

  auto methodMember = message.find("method");
  if (methodMember == message.end() || !methodMember->is_string()) {
    if (hasId) return Request{errorResponse(id, -32600, "Invalid request")};
    return {};
  }
  // This comes before the method is looked at, so a tools/call without an id runs nothing.
  if (!hasId) return {};  // notifications get no answer

  const std::string& method = methodMember->get_ref<const std::string&>();
  auto paramsMember = message.find("params");
  // Params that are missing or not an object, such as an array, count as empty; tools/call then
  // fails for want of a name.
  const json& params = (paramsMember != message.end() && paramsMember->is_object()) ? *paramsMember : kEmptyObject;

  if (method == "initialize") return Request{success(id, initializeResult(params))};
  if (method == "ping") return Request{success(id, json::object())};
  if (method == "tools/list") return Request{success(id, toolsListResult())};
  if (method == "tools/call") {
    auto name = params.find("name");
    if (name == params.end() || !name->is_string())
      return Request{errorResponse(id, -32602, "tools/call needs a tool \"name\"")};
    const std::string& toolName = name->get_ref<const std::string&>();
    // An unknown name is answered as a protocol error here and never reaches callAll.
    if (!isKnownTool(toolName)) return Request{errorResponse(id, -32602, "Unknown tool: " + toolName)};
    auto arguments = params.find("arguments");
    const json& args = (arguments != params.end() && arguments->is_object()) ? *arguments : kEmptyObject;
    return Request{std::nullopt, ToolCall{toolName, args}, &id};
  }
  return Request{errorResponse(id, -32601, "Method not found: " + method)};
}

bool MCPServer::isKnownTool(const std::string& name) {
  if (!toolNames_) {
    toolNames_.emplace();
    for (const auto& tool : tools_.tools()) toolNames_->insert(tool.name);
  }
  return toolNames_->contains(name);
}

// A tool that failed still yields a JSON-RPC result, not an error object; only isError tells the
// client.
json MCPServer::toolAnswer(const json& id, ToolResult result) {
  json content = json::object();
  content["type"] = "text";
  content["text"] = std::move(result.text);
  json body = json::object();
  body["content"] = json::array();
  body["content"].push_back(std::move(content));
  body["isError"] = result.isError;
  return success(id, std::move(body));
}

// A supported version is echoed back, and anything else gets the latest: "2024-11-05" returns
// unchanged, while "2023-01-01", a number or no version at all gives "2025-06-18".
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
