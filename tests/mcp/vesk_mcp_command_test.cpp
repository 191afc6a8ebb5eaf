#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <chrono>
#include <sys/stat.h>
#include <thread>

#include <nlohmann/json.hpp>

#include "support/temp_folder.hpp"
#include "workflows/child_process.hpp"

using namespace vesk;
using nlohmann::json;
using vesk::testing::TempFolder;

namespace {

// Runs the built vesk-mcp with `input` on its standard input.
ScriptResult runServer(const std::string& input, std::map<std::string, std::string> environment) {
  static int counter = 0;
  TempFolder scratch;
  auto inputFile = scratch / ("input-" + std::to_string(counter++));
  std::ofstream(inputFile, std::ios::binary) << input;
  return execute("/bin/sh", {"-c", "exec \"$0\" < \"$1\"", VESK_MCP_BINARY, inputFile.string()}, environment,
                 std::nullopt, 60);
}

std::vector<json> replies(const ScriptResult& result) {
  std::vector<json> out;
  std::istringstream lines(result.stdout);
  std::string line;
  while (std::getline(lines, line)) out.push_back(json::parse(line));
  return out;
}

std::string request(int id, const std::string& method, const json& params = json::object()) {
  return json{{"jsonrpc", "2.0"}, {"id", id}, {"method", method}, {"params", params}}.dump();
}

std::string call(int id, const std::string& tool, const json& arguments = json::object()) {
  return request(id, "tools/call", {{"name", tool}, {"arguments", arguments}});
}

mode_t modeOf(const std::filesystem::path& p) {
  struct stat info {};
  ::stat(p.c_str(), &info);
  return info.st_mode & 0777;
}

}  // namespace

TEST(VeskMcpCommand, ServesTheChosenDataFolderLineByLine) {
  TempFolder folder;
  std::string input = "  \t \n" + request(1, "ping") + "\r\n" +
                      R"({"jsonrpc":"2.0","method":"notifications/initialized"})" "\n\n" + request(2, "tools/list") +
                      "\n" + request(3, "ping");  // the last line has no line feed
  auto result = runServer(input, {{"VESK_DATA_DIR", (folder / "data").string()}});
  EXPECT_EQ(result.exitCode, 0);
  EXPECT_EQ(result.stderr, "vesk-mcp: serving " + (folder / "data").string() + "\n");
  auto answers = replies(result);
  ASSERT_EQ(answers.size(), 3u) << result.stdout;
  EXPECT_EQ(answers[0], (json{{"jsonrpc", "2.0"}, {"id", 1}, {"result", json::object()}}));
  EXPECT_EQ(answers[1]["result"]["tools"].size(), 13u);
  EXPECT_EQ(answers[2]["id"], 3);
  EXPECT_EQ(result.stdout.back(), '\n');
}

TEST(VeskMcpCommand, WithoutTheVariableItServesTheSharedDataFolder) {
  TempFolder folder;
  auto result = runServer("", {{"XDG_DATA_HOME", (folder / "share").string()}});
  EXPECT_EQ(result.exitCode, 0);
  EXPECT_EQ(result.stderr, "vesk-mcp: serving " + (folder / "share" / "Vesk Launcher").string() + "\n");
  EXPECT_EQ(result.stdout, "");
}

TEST(VeskMcpCommand, RawLinesAClientCannotSend) {
  TempFolder folder;
  auto result = runServer("{\n[]\n[1,2]\n{\"id\":\"x\xFF\",\"method\":\"ping\"}\n",
                          {{"VESK_DATA_DIR", folder.path().string()}});
  auto answers = replies(result);
  ASSERT_EQ(answers.size(), 3u) << result.stdout;
  EXPECT_EQ(answers[0]["error"]["code"], -32700);
  EXPECT_EQ(answers[1]["error"]["code"], -32600);
  EXPECT_EQ(answers[2]["id"], "x\xEF\xBF\xBD");
}

TEST(VeskMcpCommand, TwoServersWritingAtOnceLoseNothing) {
  TempFolder folder;
  auto data = folder / "data";
  auto writer = [&](const std::string& who, ScriptResult& result) {
    std::string input;
    for (int i = 0; i < 10; ++i)
      input += call(i, "create_snippet", {{"name", who + std::to_string(i)}, {"keyword", who + std::to_string(i)},
                                          {"content", "text"}}) + "\n";
    result = runServer(input, {{"VESK_DATA_DIR", data.string()}});
  };
  ScriptResult a, b;
  std::thread first(writer, "a", std::ref(a));
  std::thread second(writer, "b", std::ref(b));
  first.join();
  second.join();
  for (const auto& answer : replies(a)) EXPECT_EQ(answer["result"]["isError"], false) << answer;

  auto listed = replies(runServer(call(1, "list_snippets") + "\n", {{"VESK_DATA_DIR", data.string()}}));
  json collections = json::parse(listed.at(0)["result"]["content"][0]["text"].get<std::string>())["collections"];
  json agents = collections.back();
  EXPECT_EQ(agents["name"], "From AI Agents");
  EXPECT_EQ(agents["snippets"].size(), 20u);
  EXPECT_EQ(modeOf(data), 0700u);
  EXPECT_EQ(modeOf(data / "snippets.json"), 0600u);
  EXPECT_EQ(modeOf(data / ".agent.lock"), 0600u);
}

TEST(VeskMcpCommand, AScriptIgnoringTerminationDoesNotHangTheServer) {
  TempFolder folder;
  json spec = {{"name", "Stubborn"},
               {"nodes", json::array({{{"id", "f"}, {"type", "scriptFilter"}, {"keyword", "stub"}, {"language", "bash"},
                                       {"script", "trap '' TERM; sleep 120"}}})},
               {"connections", json::array()}};
  auto started = std::chrono::steady_clock::now();
  auto result = runServer(call(1, "test_workflow", {{"workflow", spec}, {"query", "x"}}) + "\n" + request(2, "ping") + "\n",
                          {{"VESK_DATA_DIR", folder.path().string()}});
  double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
  auto answers = replies(result);
  ASSERT_EQ(answers.size(), 2u) << result.stdout;
  EXPECT_EQ(answers[0]["id"], 1);
  EXPECT_EQ(answers[1], (json{{"jsonrpc", "2.0"}, {"id", 2}, {"result", json::object()}}));
  EXPECT_LT(seconds, 50) << "the script is killed after its time-out and the kill grace";
}
