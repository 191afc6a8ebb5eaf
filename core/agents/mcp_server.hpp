#pragma once
// JSON-RPC 2.0 as the Model Context Protocol speaks it over standard input and output:
// one line in, at most one line out.
#include <array>
#include <cstddef>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "agents/tool_catalog.hpp"

namespace vesk {

class MCPServer {
 public:
  static constexpr const char* serverName = "vesk-launcher";
  static constexpr const char* serverTitle = "Vesk Launcher";
  static constexpr std::array<const char*, 3> supportedProtocolVersions = {"2025-06-18", "2025-03-26", "2024-11-05"};
  static constexpr const char* latestProtocolVersion = "2025-06-18";
  static constexpr const char* instructions =
      "Creates and manages Vesk Launcher workflows and snippets on this computer. Call describe_vesk first. Everything "
      "you add is disabled until the user approves it in Vesk Launcher's Settings.";

  MCPServer(ToolCatalog& tools, std::string version) : tools_(tools), version_(std::move(version)) {}

  // The reply line for one input line, or nothing when no line is to be written. The line
  // is parsed where it lies; ill-formed UTF-8 in it is repaired first.
  std::optional<std::string> handle(std::string_view line);
  // The reply to a line longer than `limitBytes`, which is never read: an invalid request
  // whose id is unknown.
  static std::string lineTooLongReply(std::size_t limitBytes);
  static nlohmann::json errorResponse(const nlohmann::json& id, int code, const std::string& message);
  // One line of compact JSON; slashes unescaped, never a raw line feed.
  static std::string serialize(const nlohmann::json& value);

 private:
  // What one request object asks for: nothing (a notification), an answer made at once, or
  // a tool call whose result becomes the answer to `id`. It refers into the request.
  struct Request {
    std::optional<nlohmann::json> answer;
    std::optional<ToolCall> call;
    const nlohmann::json* id = nullptr;
  };

  // The responses to the request objects of one line, in their order.
  nlohmann::json answer(const std::vector<const nlohmann::json*>& messages);
  Request request(const nlohmann::json& message);
  bool isKnownTool(const std::string& name);
  static nlohmann::json toolAnswer(const nlohmann::json& id, ToolResult result);
  nlohmann::json initializeResult(const nlohmann::json& params) const;
  nlohmann::json toolsListResult() const;

  ToolCatalog& tools_;
  std::string version_;
  // The names of the catalogue's tools, asked once: the list never changes while we serve.
  std::optional<std::set<std::string>> toolNames_;
};

}  // namespace vesk
