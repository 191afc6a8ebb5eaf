/*
 * Sends single lines of JSON-RPC to MCPServer and checks the answer, or that there is none. Behind
 * the server stands a small recording catalogue, so the tests also see which tool calls got
 * through, with what arguments and in what groups. No transport is involved: handle takes a line
 * and gives back the text to write, or nothing for notifications.
 */
#include <gtest/gtest.h>

#include "agents/mcp_server.hpp"

using namespace vesk;
using nlohmann::json;

namespace {

// A catalogue of two tools that records what it was called with.
class RecordingCatalog : public ToolCatalog {
 public:
  std::vector<ToolDescription> tools() const override {
    return {{"echo", "Says back its text.",
             json{{"type", "object"}, {"properties", json::object()}, {"required", json::array()}}},
            {"fail", "Always fails.",
             json{{"type", "object"}, {"properties", json::object()}, {"required", json::array()}}}};
  }
  // Any name but "fail" acts as "echo", so refusing unknown names is left to the server. Reading
  // "text" with value() throws unless the arguments are an object. The default text holds slashes
  // and a line break to show how they are escaped.
  ToolResult call(const std::string& name, const json& arguments) override {
    calls.push_back({name, arguments});
    if (name == "fail") return {"Failed: it broke", true};
    return {arguments.value("text", std::string("see https://example.org/a\nnext line")), false};
  }
  // Notes the size of the group and leaves the running to the base class, so the tests see its
  // ordinary behaviour.
  std::vector<ToolResult> callAll(const std::vector<ToolCall>& list) override {
    lines.push_back(list.size());
    return ToolCatalog::callAll(list);
  }
  std::vector<std::pair<std::string, json>> calls;
  std::vector<std::size_t> lines;  // how many calls each callAll ran
};

class MCPServerTest : public ::testing::Test {
 protected:
  // Declared before the server, which is constructed with it and must not outlive it.
  RecordingCatalog catalog;
  MCPServer server{catalog, "1.2.3"};

  // For lines that must be answered. A missing answer is reported and becomes null, so that the
  // caller's comparison fails instead of an empty optional being read.
  json reply(const std::string& line) {
    auto text = server.handle(line);
    EXPECT_TRUE(text.has_value()) << line;
    if (!text) return nullptr;
    // Messages are separated by line feeds, so an answer that contained one would be cut in two.
    EXPECT_EQ(text->find('\n'), std::string::npos);
    return json::parse(*text);
  }
};

// Comparing JSON objects ignores the order of the keys, so only the contents have to agree.
json error(const json& id, int code, const std::string& message) {
  return json{{"jsonrpc", "2.0"}, {"id", id}, {"error", {{"code", code}, {"message", message}}}};
}

}  // namespace

TEST_F(MCPServerTest, UnusableLinesAreParseErrors) {
  // Numbers, strings, true and null are valid JSON but neither a request nor a batch, and they get
  // the same error as broken text. The id is null because none could be read.
  for (const char* line : {"{", "42", "\"text\"", "true", "null", "", "{\"id\":1,}"})
    EXPECT_EQ(reply(line), error(nullptr, -32700, "Parse error")) << line;
}

TEST_F(MCPServerTest, InvalidRequests) {
  // A batch holding elements that are no objects gets one error for the whole line, not an array
  // with an error for each.
  EXPECT_EQ(reply("[1, 2]"), error(nullptr, -32600, "Invalid request"));
  EXPECT_EQ(reply("[[{\"id\":1,\"method\":\"ping\"}]]"), error(nullptr, -32600, "Invalid request"));
  EXPECT_EQ(reply(R"({"id": 7})"), error(7, -32600, "Invalid request"));
  EXPECT_EQ(reply(R"({"id": "x", "method": 5})"), error("x", -32600, "Invalid request"));
  // Without an id there is nobody to answer, so even a malformed method is met with silence.
  EXPECT_FALSE(server.handle(R"({"method": 5})"));
}

TEST_F(MCPServerTest, NotificationsAndEmptyBatchesWriteNothing) {
  EXPECT_FALSE(server.handle("[]"));
  EXPECT_FALSE(server.handle(R"({"method":"ping"})"));
  EXPECT_FALSE(server.handle(R"({"jsonrpc":"2.0","method":"notifications/initialized"})"));
  EXPECT_FALSE(server.handle(R"({"method":"tools/call","params":{"name":"echo"}})"));
  // A batch of notifications alone writes nothing at all, not even an empty array.
  EXPECT_FALSE(server.handle(R"([{"method":"ping"},{"method":"notifications/cancelled"}])"));
  EXPECT_TRUE(catalog.calls.empty()) << "a notification runs no tool";
}

TEST_F(MCPServerTest, BatchesAnswerInOrder) {
  // The notification leaves no gap, and a batch with a single answer is still an array.
  json one = reply(R"([{"id":1,"method":"ping"},{"method":"ping"}])");
  EXPECT_EQ(one, json::array({{{"jsonrpc", "2.0"}, {"id", 1}, {"result", json::object()}}}));
  json two = reply(R"([{"id":"b","method":"ping"},{"id":"a","method":"nope"}])");
  ASSERT_EQ(two.size(), 2u);
  EXPECT_EQ(two[0]["id"], "b");
  EXPECT_EQ(two[1], error("a", -32601, "Method not found: nope"));
}

// The tool calls of one line run together; their answers keep their places among the others.
TEST_F(MCPServerTest, TheToolCallsOfALineRunTogether) {
  // The pieces are joined into one line. It holds five tool calls, one of them a notification and
  // one for an unknown tool, with a ping in between.
  json answers = reply(R"([{"id":1,"method":"tools/call","params":{"name":"echo","arguments":{"text":"a"}}},)"
                       R"({"id":2,"method":"ping"},{"method":"tools/call","params":{"name":"echo"}},)"
                       R"({"id":3,"method":"tools/call","params":{"name":"nope"}},)"
                       R"({"id":4,"method":"tools/call","params":{"name":"fail"}},)"
                       R"({"id":5,"method":"tools/call","params":{"name":"echo","arguments":{"text":"b"}}}])");
  // Only the calls with ids 1, 4 and 5 reach the catalogue. The notification is dropped and "nope"
  // is answered by the server itself.
  EXPECT_EQ(catalog.lines, std::vector<std::size_t>{3});
  ASSERT_EQ(answers.size(), 5u);
  std::vector<json> ids;
  for (const auto& answer : answers) ids.push_back(answer["id"]);
  EXPECT_EQ(ids, (std::vector<json>{1, 2, 3, 4, 5}));
  EXPECT_EQ(answers[0]["result"]["content"][0]["text"], "a");
  EXPECT_EQ(answers[2], error(3, -32602, "Unknown tool: nope"));
  EXPECT_EQ(answers[3]["result"]["isError"], true);
  EXPECT_EQ(answers[4]["result"]["content"][0]["text"], "b");

  // A request outside a batch also goes through callAll, as a group of one.
  reply(R"({"id":6,"method":"tools/call","params":{"name":"echo"}})");
  reply(R"({"id":7,"method":"ping"})");
  EXPECT_EQ(catalog.lines, (std::vector<std::size_t>{3, 1})) << "a line without tool calls runs none";
}

TEST_F(MCPServerTest, IdsAreEchoedAsReceived) {
  // An id of null is still an id and gets an answer. The last value is the largest unsigned 64-bit
  // integer, which would lose digits if it passed through a double.
  for (const char* id : {"null", "0", "-3", "2.5", "\"abc\"", "[1,\"x\"]", "{\"k\":[true]}", "18446744073709551615"}) {
    json answer = reply(std::string(R"({"jsonrpc":"2.0","method":"ping","id":)") + id + "}");
    EXPECT_EQ(answer, (json{{"jsonrpc", "2.0"}, {"id", json::parse(id)}, {"result", json::object()}})) << id;
  }
  // Method names are matched with their case.
  EXPECT_EQ(reply(R"({"id":9,"method":"PING"})"), error(9, -32601, "Method not found: PING"));
}

TEST_F(MCPServerTest, InitializeChoosesAProtocolVersion) {
  // Known versions are confirmed as asked. An unknown one, one that is not a string, and params
  // that are no object all lead to the same default.
  struct Case {
    const char* params;
    const char* version;
  } cases[] = {
      {R"({"protocolVersion":"2025-03-26"})", "2025-03-26"},
      {R"({"protocolVersion":"2024-11-05"})", "2024-11-05"},
      {R"({"protocolVersion":"2099-01-01"})", "2025-06-18"},
      {R"({"protocolVersion":20250326})", "2025-06-18"},
      {"[]", "2025-06-18"},
  };
  for (const auto& c : cases) {
    json answer = reply(std::string(R"({"id":1,"method":"initialize","params":)") + c.params + "}");
    EXPECT_EQ(answer["result"]["protocolVersion"], c.version) << c.params;
  }
  json plain = reply(R"({"id":1,"method":"initialize"})")["result"];
  EXPECT_EQ(plain["capabilities"], (json{{"tools", {{"listChanged", false}}}}));
  EXPECT_EQ(plain["serverInfo"], (json{{"name", "vesk-launcher"}, {"title", "Vesk Launcher"}, {"version", "1.2.3"}}));
  EXPECT_EQ(plain["instructions"], MCPServer::instructions);
  // Together with the protocol version checked above, these are all the fields there may be.
  EXPECT_EQ(plain.size(), 4u);
}

TEST_F(MCPServerTest, ToolsListPublishesTheCatalogue) {
  json tools = reply(R"({"id":1,"method":"tools/list","params":{"cursor":"x"}})")["result"];
  // The cursor is ignored and the whole list comes at once, so "tools" is the only key and no
  // further page is announced.
  ASSERT_EQ(tools.size(), 1u);
  ASSERT_EQ(tools["tools"].size(), 2u);
  EXPECT_EQ(tools["tools"][0]["name"], "echo");
  EXPECT_EQ(tools["tools"][0].size(), 3u);
  auto raw = server.handle(R"({"id":1,"method":"tools/list"})");
  EXPECT_NE(raw->find(R"("properties":{})"), std::string::npos) << "an empty object stays an object";
}

TEST_F(MCPServerTest, ToolsCall) {
  EXPECT_EQ(reply(R"({"id":1,"method":"tools/call","params":[]})"),
            error(1, -32602, "tools/call needs a tool \"name\""));
  EXPECT_EQ(reply(R"({"id":1,"method":"tools/call","params":{"name":3}})"),
            error(1, -32602, "tools/call needs a tool \"name\""));
  EXPECT_EQ(reply(R"({"id":1,"method":"tools/call","params":{"name":"Echo"}})"),
            error(1, -32602, "Unknown tool: Echo"));

  // Takes the raw line, since parsing would hide the escaping: the line break must be written as
  // \n and the slashes left as they are.
  auto line = server.handle(R"({"id":2,"method":"tools/call","params":{"name":"echo","arguments":[1]}})");
  ASSERT_TRUE(line);
  EXPECT_EQ(catalog.calls.back().second, json::object()) << "arguments that are no object become {}";
  EXPECT_NE(line->find("https://example.org/a\\nnext line"), std::string::npos) << *line;
  EXPECT_EQ(
      json::parse(*line)["result"],
      (json{{"content", {{{"type", "text"}, {"text", "see https://example.org/a\nnext line"}}}}, {"isError", false}}));

  // A tool that fails still gives a normal result, marked by isError. The protocol's own error is
  // kept for calls that could not be made.
  json failed = reply(R"({"id":3,"method":"tools/call","params":{"name":"fail"}})");
  EXPECT_EQ(failed["result"]["isError"], true);
  EXPECT_EQ(failed["result"]["content"][0]["text"], "Failed: it broke");
}

TEST_F(MCPServerTest, InvalidUtf8InALineIsReplaced) {
  // One bad byte does not make the line a parse error. It becomes U+FFFD, and the id is echoed in
  // that repaired form.
  json answer = reply("{\"id\":\"a\xFF\",\"method\":\"ping\"}");
  EXPECT_EQ(answer["id"], "a\xEF\xBF\xBD");
}
