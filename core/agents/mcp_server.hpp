#pragma once
// JSON-RPC 2.0 as the Model Context Protocol speaks it over standard input and output:
// one line in, at most one line out.
#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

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
  // The response to one request object, or nothing for a notification.
  std::optional<nlohmann::json> handleMessage(const nlohmann::json& message);

  static nlohmann::json errorResponse(const nlohmann::json& id, int code, const std::string& message);
  // One line of compact JSON; slashes unescaped, never a raw line feed.
  static std::string serialize(const nlohmann::json& value);

 private:
  nlohmann::json initializeResult(const nlohmann::json& params) const;
  nlohmann::json toolsListResult() const;

  ToolCatalog& tools_;
  std::string version_;
};

}  // namespace vesk
