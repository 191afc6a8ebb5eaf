/*
 * Runs the built vesk-mcp as a real process and checks what a client and the disk get to see: the
 * reply lines, standard error, the exit status, file modes, leftover processes and peak memory.
 * Tests whose input can be written down beforehand go through a helper that feeds it from a file
 * and returns once the server has ended. Those that must look at the process while it lives,
 * stream input or kill it hold a RunningServer instead. Requests are built as JSON and sent one to
 * a line, and the replies are parsed back line by line. Each test serves a temporary folder of its
 * own, so what is found there afterwards was put there by the test or by the servers and scripts
 * it ran.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <functional>
#include <set>
#include <signal.h>
#include <sstream>
#include <sys/stat.h>
#include <thread>

#include <nlohmann/json.hpp>

#include "agents/line_loop.hpp"
#include "running_server.hpp"
#include "support/file_bytes.hpp"
#include "support/file_mode.hpp"
#include "support/process_table.hpp"
#include "support/temp_folder.hpp"
#include "support/unusual_entries.hpp"
#include "workflows/child_process.hpp"

using namespace vesk;
using nlohmann::json;
using vesk::testing::contents;
using vesk::testing::entryType;
using vesk::testing::makeFifo;
using vesk::testing::modeOf;
using vesk::testing::makeSocket;
using vesk::testing::makeSparseFile;
using vesk::testing::put;
using vesk::testing::RunningServer;
using vesk::testing::TempFolder;

namespace {

// Runs the built vesk-mcp with `input` on its standard input.
ScriptResult runServer(const std::string& input, std::map<std::string, std::string> environment) {
  static int counter = 0;
  TempFolder scratch;
  auto inputFile = scratch / ("input-" + std::to_string(counter++));
  // The stream is a temporary that closes at the end of this statement, so the whole input is on
  // disk before the shell opens the file.
  std::ofstream(inputFile, std::ios::binary) << input;
  // The shell only sets up the redirection: "$0" is the server's path and "$1" the input file,
  // quoted so that spaces in either do no harm. With exec the server takes the shell's place, so
  // the exit code is its own. Input from a file ends after its last byte, which is what lets the
  // server finish.
  return execute("/bin/sh", {"-c", "exec \"$0\" < \"$1\"", VESK_MCP_BINARY, inputFile.string()}, environment,
                 std::nullopt, 60);
}

// One parsed value for each line of standard output, in order. A line that is not JSON, an empty
// one included, makes the parser throw and fails the test, so this also checks that nothing but
// replies is printed there.
std::vector<json> replies(const ScriptResult& result) {
  std::vector<json> out;
  std::istringstream lines(result.stdout);
  std::string line;
  while (std::getline(lines, line)) out.push_back(json::parse(line));
  return out;
}

// The dump has no indentation and escapes line feeds inside strings, so a request is one line
// whatever its parameters hold; the caller adds the line feed. Dumping throws on text that is not
// valid UTF-8, so a test that needs such bytes has to write its line by hand.
std::string request(int id, const std::string& method, const json& params = json::object()) {
  return json{{"jsonrpc", "2.0"}, {"id", id}, {"method", method}, {"params", params}}.dump();
}

// A tool that fails still answers with a result, whose "isError" is true; the "error" member is
// for messages that are refused before a tool is reached. The tests below look at one or the other
// accordingly.
std::string call(int id, const std::string& tool, const json& arguments = json::object()) {
  return request(id, "tools/call", {{"name", tool}, {"arguments", arguments}});
}

// Sanitizers multiply a program's memory, so the peak-memory bounds hold for plain builds only.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kMemoryIsMeasured = false;
#else
constexpr bool kMemoryIsMeasured = true;
#endif
constexpr std::size_t kMiB = 1024 * 1024;

// The id is null because a line that cannot be parsed yields no id to answer to.
const json kParseError = {
    {"jsonrpc", "2.0"}, {"id", nullptr}, {"error", {{"code", -32700}, {"message", "Parse error"}}}};

}  // namespace

TEST(VeskMcpCommand, ServesTheChosenDataFolderLineByLine) {
  TempFolder folder;
  // Six lines for three answers: the one of blanks and the empty one are skipped, the notification
  // has no id and so gets no reply, and the carriage return before a line feed does not spoil the
  // ping.
  std::string input = "  \t \n" + request(1, "ping") + "\r\n" +
                      R"({"jsonrpc":"2.0","method":"notifications/initialized"})"
                      "\n\n" +
                      request(2, "tools/list") + "\n" + request(3, "ping");  // the last line has no line feed
  auto result = runServer(input, {{"VESK_DATA_DIR", (folder / "data").string()}});
  EXPECT_EQ(result.exitCode, 0);
  EXPECT_EQ(result.stderr, "vesk-mcp: serving " + (folder / "data").string() + "\n");
  auto answers = replies(result);
  ASSERT_EQ(answers.size(), 3u) << result.stdout;
  EXPECT_EQ(answers[0], (json{{"jsonrpc", "2.0"}, {"id", 1}, {"result", json::object()}}));
  // The exact number of tools offered, so adding or removing one means changing it here.
  EXPECT_EQ(answers[1]["result"]["tools"].size(), 13u);
  EXPECT_EQ(answers[2]["id"], 3);
  // The last request came without a line feed, yet its answer must end with one, or a client that
  // reads by the line would go on waiting.
  EXPECT_EQ(result.stdout.back(), '\n');
}

// Options print and end before anything is served or made; anything else is refused.
TEST(VeskMcpCommand, OptionsPrintAndEndAndOtherArgumentsAreRefused) {
  struct Case {
    std::vector<std::string> arguments;
    int status;
    std::string out, errStart;
  };
  const std::string usage = "Usage: vesk-mcp [OPTION]\n";
  const Case cases[] = {
      {{"--help"}, 0, usage, ""},
      {{"-h"}, 0, usage, ""},
      {{"--version"}, 0, "vesk-mcp " VESK_PROJECT_VERSION "\nLicense GPL-3.0-or-later\n", ""},
      {{"--serve"}, 2, "", "vesk-mcp: unknown option '--serve'\n" + usage},
      {{"data"}, 2, "", "vesk-mcp: unexpected argument 'data'\n" + usage},
      {{"--version", "--help"}, 2, "", "vesk-mcp: unexpected argument '--help'\n" + usage},
  };
  for (const Case& c : cases) {
    TempFolder folder;
    auto result =
        execute(VESK_MCP_BINARY, c.arguments, {{"VESK_DATA_DIR", (folder / "data").string()}}, std::nullopt, 60);
    const std::string shown = c.arguments.front();
    EXPECT_EQ(result.exitCode, c.status) << shown;
    // Only as much of the output is compared as the case gives: for --help that is the first line
    // of the usage. An empty expectation would match any output this way, so the refused cases
    // check below that nothing was printed at all.
    EXPECT_EQ(result.stdout.substr(0, c.out.size()), c.out) << shown;
    EXPECT_TRUE(result.stderr.starts_with(c.errStart)) << shown << ": " << result.stderr;
    if (c.status != 0) {
      EXPECT_EQ(result.stdout, "") << shown;
    }
    // The folder is named in the environment but never made by the test, so it would exist only if
    // the server had gone on to prepare its data.
    EXPECT_FALSE(std::filesystem::exists(folder / "data")) << shown << ": nothing is served";
  }
  // The answer to initialize names the same version.
  TempFolder folder;
  auto result = runServer(request(1, "initialize",
                                  {{"protocolVersion", "2025-06-18"},
                                   {"capabilities", json::object()},
                                   {"clientInfo", {{"name", "t"}, {"version", "1"}}}}) +
                              "\n",
                          {{"VESK_DATA_DIR", folder.path().string()}});
  auto answers = replies(result);
  ASSERT_EQ(answers.size(), 1u) << result.stdout;
  EXPECT_EQ(answers[0]["result"]["serverInfo"]["version"], VESK_PROJECT_VERSION);
}

TEST(VeskMcpCommand, WithoutTheVariableItServesTheSharedDataFolder) {
  TempFolder folder;
  // Empty input ends at once, so the server names the folder it chose, answers nothing and exits
  // with 0.
  auto result = runServer("", {{"XDG_DATA_HOME", (folder / "share").string()}});
  EXPECT_EQ(result.exitCode, 0);
  EXPECT_EQ(result.stderr, "vesk-mcp: serving " + (folder / "share" / "Vesk Launcher").string() + "\n");
  EXPECT_EQ(result.stdout, "");
}

TEST(VeskMcpCommand, AChosenFolderThatCannotBeMadePrivateIsNotServed) {
  TempFolder folder;
  // A plain file stands where the folder should be. The server must give up before it reads a
  // request: the ping below gets no answer and the exit status is 1.
  put(folder / "data", "a file, not a folder");
  auto result = runServer(request(1, "ping") + "\n", {{"VESK_DATA_DIR", (folder / "data").string()}});
  EXPECT_EQ(result.exitCode, 1);
  EXPECT_EQ(result.stderr, "vesk-mcp: The folder \"" + (folder / "data").string() + "\" is not a folder.\n");
  EXPECT_EQ(result.stdout, "");
}

TEST(VeskMcpCommand, RawLinesAClientCannotSend) {
  TempFolder folder;
  auto result =
      runServer("{\n[]\n[1,2]\n{\"id\":\"x\xFF\",\"method\":\"ping\"}\n", {{"VESK_DATA_DIR", folder.path().string()}});
  auto answers = replies(result);
  // Four lines bring three answers, so one of the two arrays goes unanswered.
  ASSERT_EQ(answers.size(), 3u) << result.stdout;
  EXPECT_EQ(answers[0]["error"]["code"], -32700);
  EXPECT_EQ(answers[1]["error"]["code"], -32600);
  // The byte FF can't occur in UTF-8. It comes back as EF BF BD, the replacement character U+FFFD,
  // so the request is served with a repaired id instead of being refused.
  EXPECT_EQ(answers[2]["id"], "x\xEF\xBF\xBD");
}

TEST(VeskMcpCommand, TwoServersWritingAtOnceLoseNothing) {
  TempFolder folder;
  auto data = folder / "data";
  // runServer returns only when its server has ended, so each writer needs a thread of its own for
  // the two to overlap. The names and keywords start with the writer's letter, which keeps the
  // twenty snippets distinct.
  auto writer = [&](const std::string& who, ScriptResult& result) {
    std::string input;
    for (int i = 0; i < 10; ++i)
      input += call(i, "create_snippet",
                    {{"name", who + std::to_string(i)}, {"keyword", who + std::to_string(i)}, {"content", "text"}}) +
               "\n";
    result = runServer(input, {{"VESK_DATA_DIR", data.string()}});
  };
  ScriptResult a, b;
  std::thread first(writer, "a", std::ref(a));
  std::thread second(writer, "b", std::ref(b));
  first.join();
  second.join();
  for (const auto& answer : replies(a)) EXPECT_EQ(answer["result"]["isError"], false) << answer;

  auto listed = replies(runServer(call(1, "list_snippets") + "\n", {{"VESK_DATA_DIR", data.string()}}));
  // The tool's answer is JSON carried as text inside the JSON reply, so it has to be parsed a
  // second time.
  json collections = json::parse(listed.at(0)["result"]["content"][0]["text"].get<std::string>())["collections"];
  json agents = collections.back();
  EXPECT_EQ(agents["name"], "From AI Agents");
  // Ten from each writer. Had one server written back a file it read before the other's change,
  // that change would be missing and the count lower.
  EXPECT_EQ(agents["snippets"].size(), 20u);
  EXPECT_EQ(modeOf(data), 0700u);
  EXPECT_EQ(modeOf(data / "snippets.json"), 0600u);
  // The lock file stays behind after the servers have ended, and it has to be as private as the
  // data beside it.
  EXPECT_EQ(modeOf(data / ".agent.lock"), 0600u);
}

TEST(VeskMcpCommand, AScriptIgnoringTerminationDoesNotHangTheServer) {
  TempFolder folder;
  // The empty trap makes bash ignore SIGTERM, and the sleep it starts inherits that, so a polite
  // request ends neither. Left alone the script would take 120 seconds, well past the 50 allowed
  // below.
  json spec = {{"name", "Stubborn"},
               {"nodes", json::array({{{"id", "f"},
                                       {"type", "scriptFilter"},
                                       {"keyword", "stub"},
                                       {"language", "bash"},
                                       {"script", "trap '' TERM; sleep 120"}}})},
               {"connections", json::array()}};
  auto started = std::chrono::steady_clock::now();
  auto result =
      runServer(call(1, "test_workflow", {{"workflow", spec}, {"query", "x"}}) + "\n" + request(2, "ping") + "\n",
                {{"VESK_DATA_DIR", folder.path().string()}});
  double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
  auto answers = replies(result);
  ASSERT_EQ(answers.size(), 2u) << result.stdout;
  EXPECT_EQ(answers[0]["id"], 1);
  // The ping waited behind the stubborn script; its answer shows that the server went on serving
  // after the kill.
  EXPECT_EQ(answers[1], (json{{"jsonrpc", "2.0"}, {"id", 2}, {"result", json::object()}}));
  EXPECT_LT(seconds, 50) << "the script is killed after its time-out and the kill grace";
}

TEST(VeskMcpCommand, NoProcessOfATestRunsScriptOutlivesTheRunOrTheServer) {
  TempFolder folder;
  // The mark is both the length of the sleeps and the sign they are found by. A process id of
  // 123456 gives "3023456"; the smallest possible value, 300 seconds, still far outlasts the
  // waiting below, so no sleep ends by itself and passes for one that was cleaned up.
  const std::string mark = "30" + std::to_string(::getpid() % 100000);
  auto leaving = [](const std::string& script) {
    return json{
        {"name", "Leaves processes"},
        {"nodes", json::array({{{"id", "k"}, {"type", "keyword"}, {"keyword", "leave"}},
                               {{"id", "s"}, {"type", "runScript"}, {"language", "bash"}, {"script", script}}})},
        {"connections", json::array({{{"from", "k"}, {"to", "s"}}})}};
  };
  // Counts the sleeps whatever fraction follows the mark; the endings .1 to .5 only keep the
  // commands apart.
  auto running = [&] { return vesk::testing::processesRunning("sleep " + mark).size(); };
  {
    // The two left behind are hard to reach in different ways: one ignores SIGTERM, the other has
    // moved to a session of its own, where a signal to the script's process group misses it.
    RunningServer server(folder.path());
    // A run that ends: what its script left behind is gone by the answer.
    ASSERT_TRUE(server.send(call(1, "test_workflow",
                                 {{"workflow", leaving("(trap '' TERM; sleep " + mark + ".1) & setsid sleep " + mark +
                                                       ".2 & echo started")},
                                  {"query", "x"}}) +
                            "\n"));
    std::string answer = server.readLine();
    // "started" has seven letters; the line feed echo adds is not counted.
    EXPECT_NE(answer.find("Script output 7 characters"), std::string::npos) << answer;
    // Checked without waiting, since the cleaning up must be complete before the answer is sent.
    EXPECT_EQ(running(), 0u);

    // A run the server's end cuts short.
    ASSERT_TRUE(server.send(call(2, "test_workflow",
                                 {{"workflow", leaving("setsid sleep " + mark + ".3 & (trap '' TERM; sleep " + mark +
                                                       ".4) & sleep " + mark + ".5")},
                                  {"query", "x"}}) +
                            "\n"));
    // The kill would prove little if it came before the script had started its processes, so this
    // polls for about ten seconds until the three sleeps run. The last one is in the foreground
    // and keeps the run from ending.
    for (int i = 0; i < 1000 && running() < 3; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    ASSERT_EQ(running(), 3u);
  }  // the server is killed here
  // SIGKILL leaves the server no chance to clean up after itself, so the scripts' processes have
  // to end without its help. That may take a moment after the server is gone, hence the polling.
  for (int i = 0; i < 1000 && running() > 0; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  EXPECT_EQ(running(), 0u);
}

TEST(VeskMcpCommand, NestingPastTheLimitIsRefusedAndTheNextRequestAnswered) {
  TempFolder folder;
  // Both build well-formed JSON, so depth alone is wrong with it: arrays(3) is "[[[]]]" and
  // objects(2) is {"a":{"a":1}}. A million levels of objects take 6,000,001 bytes, which stays
  // below the 16 MiB a line may have, so the length limit does not answer first.
  auto arrays = [](std::size_t levels) { return std::string(levels, '[') + std::string(levels, ']'); };
  auto objects = [](std::size_t levels) {
    std::string text;
    for (std::size_t i = 0; i < levels; ++i) text += "{\"a\":";
    return text + "1" + std::string(levels, '}');
  };
  for (std::size_t levels : {1000, 1000000}) {
    // The deep value sits in turn in the id, in the parameters, in a tool's arguments and in a
    // batch beside a good ping. In the batch the whole line is refused with a single error, and
    // the ping in it gets no answer.
    const std::string lines[] = {
        R"({"jsonrpc":"2.0","id":)" + arrays(levels) + R"(,"method":"ping"})",
        R"({"jsonrpc":"2.0","id":1,"method":"tools/call","params":)" + objects(levels) + "}",
        R"({"jsonrpc":"2.0","id":1,"method":"tools/call","params":{"name":"preview_snippet","arguments":)" +
            objects(levels) + "}}",
        R"([{"jsonrpc":"2.0","id":1,"method":"ping"},)" + arrays(levels) + "]",
    };
    std::string input;
    // The ping after each deep line shows that the server lived through it and found the start of
    // the next line. Four such pairs make the eight answers expected below.
    for (const auto& line : lines) input += line + "\n" + request(7, "ping") + "\n";
    auto result = runServer(input, {{"VESK_DATA_DIR", folder.path().string()}});
    EXPECT_EQ(result.exitCode, 0) << levels;
    auto answers = replies(result);
    ASSERT_EQ(answers.size(), 8u) << levels;
    for (std::size_t i = 0; i < 4; ++i) {
      EXPECT_EQ(answers[2 * i], kParseError) << levels << " levels, line " << i;
      EXPECT_EQ(answers[2 * i + 1], (json{{"jsonrpc", "2.0"}, {"id", 7}, {"result", json::object()}}));
    }
  }
  // Nesting within the limit is served as before.
  json id = json::parse(arrays(100));
  auto answers = replies(runServer(json{{"jsonrpc", "2.0"}, {"id", id}, {"method", "ping"}}.dump() + "\n",
                                   {{"VESK_DATA_DIR", folder.path().string()}}));
  ASSERT_EQ(answers.size(), 1u);
  EXPECT_EQ(answers[0]["id"], id);
}

TEST(VeskMcpCommand, ADataFileNestedTooDeepIsUnreadableAndLeftAlone) {
  // The file is valid JSON of only 200,000 bytes, so neither its syntax nor its size can be the
  // reason it is refused.
  const std::string deep = std::string(100000, '[') + std::string(100000, ']');
  const json spec = {
      {"name", "W"},
      {"nodes",
       json::array(
           {{{"id", "f"}, {"type", "scriptFilter"}, {"keyword", "w"}, {"language", "bash"}, {"script", "echo"}}})},
      {"connections", json::array()}};
  struct Case {
    const char* file;
    std::string listing;
  } cases[] = {{"workflows.json", call(1, "list_workflows")}, {"snippets.json", call(1, "list_snippets")}};
  for (const auto& c : cases) {
    TempFolder folder;
    put(folder / c.file, deep);
    std::string input = c.listing + "\n" + call(2, "create_workflow", {{"workflow", spec}}) + "\n" +
                        call(3, "create_snippet", {{"name", "n"}, {"keyword", "k"}, {"content", "c"}}) + "\n" +
                        request(4, "ping") + "\n";
    auto result = runServer(input, {{"VESK_DATA_DIR", folder.path().string()}});
    EXPECT_EQ(result.exitCode, 0) << c.file;
    auto answers = replies(result);
    ASSERT_EQ(answers.size(), 4u) << c.file << "\n" << result.stdout;
    // All three calls fail whichever of the two files is bad: a snippet is not created while
    // workflows.json can't be read, nor a workflow while snippets.json can't.
    for (std::size_t i = 0; i < 3; ++i) {
      EXPECT_EQ(answers[i]["result"]["isError"], true) << c.file << " " << i;
      std::string text = answers[i]["result"]["content"][0]["text"];
      EXPECT_NE(text.find(std::string(c.file) + " could not be read (The text nests arrays and objects"),
                std::string::npos)
          << text;
    }
    EXPECT_EQ(answers[3]["id"], 4);
    // The file must keep its bytes and its place, so that its owner can still repair it. Replacing
    // it with an empty one, or moving it aside as .corrupt, would break this.
    EXPECT_EQ(contents(folder / c.file), deep) << c.file;
    EXPECT_FALSE(std::filesystem::exists(folder / (std::string(c.file) + ".corrupt")));
  }
}

// A hotkey that is the launcher's own shortcut would never start the workflow. The launcher's
// settings file says which shortcut that is (the default where it names none or cannot be
// used, as the launcher itself then holds), and vesk-mcp leaves that file as it found it.
TEST(VeskMcpCommand, ValidateNamesAHotkeyThatIsTheLaunchersOwnShortcut) {
  // The shortcut is the only thing that varies. The answers name it in the launcher's spelling:
  // "cmd" is shown as Ctrl, and "shift+cmd+k" as Ctrl+Shift+K whatever the order it was written
  // in.
  const auto spec = [](const std::string& shortcut) {
    return json{{"name", "Keys"},
                {"nodes", json::array({{{"id", "h"}, {"type", "hotkey"}, {"shortcut", shortcut}},
                                       {{"id", "u"}, {"type", "openURL"}, {"url", "https://example.org/"}}})},
                {"connections", json::array({{{"from", "h"}, {"to", "u"}}})}};
  };
  const std::string valid = "Valid. No problems found.";
  const std::string ctrlSpaceClash = "Problems:\n- Hotkey Ctrl+Space is the launcher's own shortcut.";
  const std::string ctrlShiftKClash = "Problems:\n- Hotkey Ctrl+Shift+K is the launcher's own shortcut.";
  struct Case {
    const char* what;
    std::optional<std::string> settings;  // settings.json; nothing: no such file
    std::string forCtrlSpace;             // the answer for "cmd+space"
    std::string forCtrlShiftK;            // and for "shift+cmd+k"
  } cases[] = {
      {"no settings file", std::nullopt, ctrlSpaceClash, valid},
      {"a shortcut recorded", R"({"hotkey": {"keyCode": 40, "modifiers": 9}})", valid, ctrlShiftKClash},
      {"settings without a shortcut", R"({"themeID": "nord"})", ctrlSpaceClash, valid},
      {"a shortcut without its modifiers fails the whole file", R"({"hotkey": {"keyCode": 40}})", ctrlSpaceClash,
       valid},
  };
  for (const auto& c : cases) {
    TempFolder folder;
    if (c.settings) put(folder / "settings.json", *c.settings);
    const std::string input = call(1, "validate_workflow", {{"workflow", spec("cmd+space")}}) + "\n" +
                              call(2, "validate_workflow", {{"workflow", spec("shift+cmd+k")}}) + "\n";
    auto result = runServer(input, {{"VESK_DATA_DIR", folder.path().string()}});
    EXPECT_EQ(result.exitCode, 0) << c.what;
    auto answers = replies(result);
    ASSERT_EQ(answers.size(), 2u) << c.what << "\n" << result.stdout;
    // A clash is a finding, not a failure of the tool, so "isError" stays false with problems
    // listed too.
    EXPECT_EQ(answers[0]["result"],
              (json{{"content", json::array({{{"type", "text"}, {"text", c.forCtrlSpace}}})}, {"isError", false}}))
        << c.what;
    EXPECT_EQ(answers[1]["result"]["content"][0]["text"], c.forCtrlShiftK) << c.what;
    if (c.settings) {
      EXPECT_EQ(contents(folder / "settings.json"), *c.settings) << c.what;
    }
    EXPECT_FALSE(std::filesystem::exists(folder / "settings.json.corrupt")) << c.what;
  }
}

// Counts matches that do not overlap: "aa" is found twice in "aaaa". The part must not be empty,
// since the search would then never move on.
std::size_t occurrences(const std::string& text, const std::string& part) {
  std::size_t count = 0;
  for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size())) ++count;
  return count;
}

TEST(VeskMcpCommand, ADataFileThatIsNoFileOrTooLargeIsRefusedAtOnceLeftAloneAndSaid) {
  struct Case {
    const char* name;
    std::function<void(const std::filesystem::path&)> make;
    unsigned type;  // of what must still stand there afterwards
    std::string reason;
  } cases[] = {
      // Opened for reading, a pipe with no writer waits for ever.
      {"a named pipe", [](const std::filesystem::path& file) { makeFifo(file); }, S_IFIFO,
       "it is a named pipe, not a file"},
      {"a socket", [](const std::filesystem::path& file) { makeSocket(file); }, S_IFSOCK, "it is a socket, not a file"},
      {"a link to a file outside",
       [](const std::filesystem::path& file) {
         // The target goes beside the data folder, not in it, and holds a valid empty list, so the
         // link itself is the only reason for a refusal.
         put(file.parent_path().parent_path() / "outside.json", "[]");
         std::filesystem::create_symlink(file.parent_path().parent_path() / "outside.json", file);
       },
       S_IFLNK, "it is a symbolic link, not a file"},
      {"a sparse gigabyte", [](const std::filesystem::path& file) { makeSparseFile(file, std::uintmax_t{1} << 30); },
       S_IFREG, "it is 1024 MiB, larger than the 256 MiB limit for this file"},
  };
  for (const auto& c : cases) {
    for (const char* name : {"workflows.json", "snippets.json"}) {
      TempFolder folder;
      auto data = folder / "data";
      // The entry is made straight in this folder, so the folder must exist before the server
      // would make it. Being one level down, it leaves room in the temporary folder for the link's
      // target.
      std::filesystem::create_directory(data);
      c.make(data / name);
      std::string input = call(1, "list_snippets") + "\n" + call(2, "list_workflows") + "\n" +
                          call(3, "create_snippet", {{"name", "n"}, {"keyword", "k"}, {"content", "c"}}) + "\n" +
                          request(4, "ping") + "\n";
      auto result = runServer(input, {{"VESK_DATA_DIR", data.string()}});
      EXPECT_EQ(result.exitCode, 0) << c.name;
      auto answers = replies(result);
      ASSERT_EQ(answers.size(), 4u) << c.name << " " << name << "\n" << result.stdout;
      const std::string refusal = std::string(name) + " could not be read (" + c.reason +
                                  "), so nothing was changed. Fix or remove the file in the data folder " +
                                  data.string() + ".";
      for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(answers[i]["result"]["isError"], true) << c.name << " " << name << " " << i;
        EXPECT_EQ(answers[i]["result"]["content"][0]["text"], "Failed: " + refusal)
            << c.name << " " << name << " " << i;
      }
      EXPECT_EQ(answers[3]["id"], 4);
      // Three calls were refused for the same reason, but standard error says so once, so a client
      // that keeps asking does not fill the log.
      EXPECT_EQ(occurrences(result.stderr, "vesk-mcp: " + refusal + "\n"), 1u) << c.name << "\n" << result.stderr;
      // For the link the expected type is that of the link, not of the file it points to:
      // replacing it with a regular file would show here.
      EXPECT_EQ(entryType(data / name), c.type) << c.name << " " << name << ": left where it is";
      EXPECT_FALSE(std::filesystem::exists(data / (std::string(name) + ".corrupt"))) << c.name;
    }
  }
}

TEST(VeskMcpCommand, AHugeDataFileIsRefusedWithoutBeingRead) {
  TempFolder folder;
  // The file claims a gigabyte but takes up next to no disk space. Reading it whole would show in
  // the peak memory checked below.
  makeSparseFile(folder / "snippets.json", std::uintmax_t{1} << 30);
  RunningServer server(folder.path());
  ASSERT_TRUE(server.send(call(1, "list_snippets") + "\n"));
  json reply = json::parse(server.readLine());
  EXPECT_EQ(reply["result"]["isError"], true);
  // The peak is read after the reply, so that it covers the refusal, and before finish(), because
  // the process's entry in /proc goes when it is reaped.
  if (kMemoryIsMeasured) {
    EXPECT_LT(server.peakResidentBytes(), 64 * kMiB);
  }
  EXPECT_EQ(server.finish(), 0);
}

TEST(VeskMcpCommand, AWorkflowsLinkOutsideTheDataFolderIsSetAsideAndScriptsRunInside) {
  TempFolder folder;
  auto data = folder / "data";
  auto outside = folder / "outside";
  std::filesystem::create_directory(data);
  std::filesystem::create_directory(outside);
  ::chmod(outside.c_str(), 0755);
  // The server keeps its scripts' folders under this name. Following the link would run the
  // script, and write its file, outside the data folder.
  std::filesystem::create_directory_symlink(outside, data / "Workflows");
  json spec = {{"name", "Writes"},
               {"nodes", json::array({{{"id", "f"},
                                       {"type", "scriptFilter"},
                                       {"keyword", "w"},
                                       {"language", "bash"},
                                       {"script", "echo made > here.txt; echo '{\"items\":[]}'"}}})},
               {"connections", json::array()}};
  auto result = runServer(call(1, "test_workflow", {{"workflow", spec}, {"query", "x"}}) + "\n",
                          {{"VESK_DATA_DIR", data.string()}});
  ASSERT_EQ(replies(result).size(), 1u) << result.stdout;
  EXPECT_TRUE(std::filesystem::is_empty(outside)) << "nothing written outside the data folder";
  // The mode was set to 0755 by hand because the process's umask might have given another. Making
  // the folder private through the link would have turned it into 0700.
  EXPECT_EQ(modeOf(outside), 0755u);
  EXPECT_EQ(entryType(data / "Workflows.corrupt"), unsigned{S_IFLNK});
  std::vector<std::filesystem::path> written;
  // The iterator does not descend into symbolic links, so a file found here really lies inside the
  // data folder. The script writes to a relative path, which makes the file's place the script's
  // working folder.
  for (const auto& entry : std::filesystem::recursive_directory_iterator(data / "Workflows")) {
    if (entry.path().filename() == "here.txt") written.push_back(entry.path());
  }
  ASSERT_EQ(written.size(), 1u) << "the script ran in its folder inside the data folder";
  EXPECT_EQ(contents(written[0]), "made\n");
  EXPECT_NE(result.stderr.find("vesk-mcp: \"" + (data / "Workflows").string() +
                               "\" should be a folder but is a symbolic link. It was set aside as \"" +
                               (data / "Workflows.corrupt").string() + "\".\n"),
            std::string::npos)
      << result.stderr;
}

TEST(VeskMcpCommand, ALineOverTheLimitIsRefusedOnceWithoutBeingHeld) {
  TempFolder folder;
  RunningServer server(folder.path());
  // The request breaks off inside a string, so everything sent after it belongs to the same line
  // until the line feed that follows the hundred mebibytes.
  ASSERT_TRUE(server.send(R"({"jsonrpc":"2.0","id":1,"method":"tools/call","params":{"name":"preview_snippet",)"
                          R"("arguments":{"content":")"));
  const std::string mebibyte(kMiB, 'x');
  // A pipe holds far less than this, so the sends get through only if the server keeps reading,
  // and dropping, the line it has already found too long.
  for (int i = 0; i < 100; ++i) ASSERT_TRUE(server.send(mebibyte));
  ASSERT_TRUE(server.send("\"}}}\n" + request(2, "ping") + "\n"));
  // The line did begin with id 1, but it is refused without being parsed, so the error carries a
  // null id. The next line read must already be the ping's answer: one refusal, however much was
  // dropped.
  EXPECT_EQ(
      json::parse(server.readLine()),
      (json{{"jsonrpc", "2.0"},
            {"id", nullptr},
            {"error", {{"code", -32600}, {"message", "Invalid request: a message may be at most 16 MiB long"}}}}));
  EXPECT_EQ(json::parse(server.readLine()), (json{{"jsonrpc", "2.0"}, {"id", 2}, {"result", json::object()}}));
  if (kMemoryIsMeasured) {
    EXPECT_LT(server.peakResidentBytes(), 64 * kMiB);
  }
  EXPECT_EQ(server.finish(), 0);
}

TEST(VeskMcpCommand, TheLongestRequestCostsAFewTimesItsSize) {
  TempFolder folder;
  RunningServer server(folder.path());
  const std::string head =
      R"({"jsonrpc":"2.0","id":1,"method":"tools/call","params":{"name":"preview_snippet","arguments":{"content":")";
  const std::string tail = "\"}}}";
  // The 9 stands for the space and the eight characters of "{cursor}", so head, content and tail
  // together are exactly kMaxLineBytes, the line feed not counted: the longest line still
  // accepted.
  const std::string content = std::string(kMaxLineBytes - head.size() - tail.size() - 9, 'a') + " {cursor}";
  ASSERT_TRUE(server.send(head + content + tail + "\n" + request(2, "ping") + "\n"));
  json reply = json::parse(server.readLine());
  EXPECT_EQ(reply["result"]["isError"], false);
  const std::string& text = reply["result"]["content"][0]["text"].get_ref<const std::string&>();
  // The preview drops the eight characters of "{cursor}" and keeps the space before them. The
  // placeholder was the last thing in the text, so the cursor ends 0 characters before the end.
  EXPECT_EQ(text, content.substr(0, content.size() - 8) + "\n\n(cursor ends 0 characters before the end)");
  EXPECT_EQ(json::parse(server.readLine())["id"], 2);
  if (kMemoryIsMeasured) {
    EXPECT_LT(server.peakResidentBytes(), 200 * kMiB);
  }
  EXPECT_EQ(server.finish(), 0);
}

// Where ICU's archives are installed the server takes ICU and the C++ runtime in statically:
// the dynamic loader then binds the C library alone at each start.
TEST(VeskMcpCommand, LoadsNeitherTheSharedIcuNorTheSharedCxxRuntime) {
  if (!VESK_MCP_STATIC_RUNTIME) GTEST_SKIP() << "vesk-mcp links the shared libraries: ICU's archives were not found";
  TempFolder folder;
  RunningServer server(folder.path());
  ASSERT_TRUE(server.send(request(1, "ping") + "\n"));
  // Until the child has replaced itself with the server, its mappings are those of this test
  // program, shared C++ runtime included. An answer proves that the server's own are in place.
  ASSERT_EQ(json::parse(server.readLine())["id"], 1);  // loaded and serving
  std::vector<std::string> shared;
  for (const std::string& name : server.mappedFileNames()) {
    if (name.starts_with("libicu") || name.starts_with("libstdc++") || name.starts_with("libgcc_s"))
      shared.push_back(name);
  }
  EXPECT_EQ(shared, std::vector<std::string>{});
  EXPECT_EQ(server.finish(), 0);
}

TEST(VeskMcpCommand, AfterAWriterIsKilledTheNextStartLeavesNoTemporaryAndLosesNothing) {
  TempFolder folder;
  auto data = folder / "data";
  std::vector<std::string> acknowledged;
  {
    RunningServer writer(data);
    // Forty requests are sent at once but only ten answers are read, which leaves the server busy
    // writing when it is killed.
    for (int i = 0; i < 40; ++i) {
      std::string name = "s" + std::to_string(i);
      ASSERT_TRUE(
          writer.send(call(i, "create_snippet", {{"name", name}, {"keyword", name}, {"content", "text"}}) + "\n"));
    }
    for (int i = 0; i < 10; ++i) {
      json answer = json::parse(writer.readLine());
      ASSERT_EQ(answer["result"]["isError"], false) << answer;
      // The name is taken from the answer's id, so the list holds just what the server confirmed.
      // The other thirty may or may not have reached the disk, and nothing is asked of them below.
      acknowledged.push_back("s" + std::to_string(answer["id"].get<int>()));
    }
    ::kill(writer.pid(), SIGKILL);  // somewhere in the thirty writes that follow
  }
  // What a writer killed between making its temporary file and renaming it leaves behind.
  put(data / ".snippets.json.Kill3d", "[{\"half");
  // The kill may not fall between the making of a temporary file and its renaming, so such
  // leftovers are planted by hand, one half written and one empty, for each of the two data files.
  put(data / ".workflows.json.k1LL3d", "");

  auto listed = replies(runServer(call(1, "list_snippets") + "\n", {{"VESK_DATA_DIR", data.string()}}));
  ASSERT_EQ(listed.size(), 1u);
  json collections = json::parse(listed[0]["result"]["content"][0]["text"].get<std::string>())["collections"];
  std::set<std::string> stored;
  for (const auto& snippet : collections.back()["snippets"]) stored.insert(snippet["name"].get<std::string>());
  for (const auto& name : acknowledged) EXPECT_TRUE(stored.count(name)) << name << " was lost";
  for (const auto& entry : std::filesystem::directory_iterator(data)) {
    std::string name = entry.path().filename();
    EXPECT_FALSE(name.starts_with(".snippets.json.") || name.starts_with(".workflows.json.")) << name << " was left";
  }
}

// Ten thousand snippets in one request line are read and written once, not once each: the
// line is answered in seconds (it took minutes, growing with the square of the count).
TEST(VeskMcpCommand, TenThousandSnippetsInOneLineAreAllKept) {
  TempFolder folder;
  constexpr int kCount = 10'000;
  // An array on one line is a batch: its calls are answered together, by one array on one line.
  json line = json::array();
  for (int i = 0; i < kCount; ++i)
    line.push_back(json::parse(call(i, "create_snippet",
                                    {{"name", "S" + std::to_string(i)},
                                     {"keyword", "k" + std::to_string(i)},
                                     {"content", "text " + std::to_string(i)}})));
  // A deletion that finds nothing comes after the creations and must not undo or hold back what
  // they stored.
  line.push_back(json::parse(call(kCount, "delete_snippet", {{"id", "none"}})));
  line.push_back(json::parse(call(kCount + 1, "list_snippets")));
  auto result =
      runServer(line.dump() + "\n" + call(1, "list_snippets") + "\n", {{"VESK_DATA_DIR", (folder / "data").string()}});
  auto answers = replies(result);
  ASSERT_EQ(answers.size(), 2u) << result.stderr;
  ASSERT_EQ(answers[0].size(), kCount + 2u);
  for (int i = 0; i < kCount; ++i) {
    ASSERT_EQ(answers[0][i]["id"], i);
    ASSERT_EQ(answers[0][i]["result"]["isError"], false) << answers[0][i];
  }
  EXPECT_EQ(answers[0][kCount]["result"]["content"][0]["text"], "No snippet with id \"none\".");
  // The first listing is part of the batch and must already show the snippets created before it;
  // the second comes with the next line and must show the same.
  for (const json& listing : {answers[0][kCount + 1], answers[1]}) {
    json agents = json::parse(listing["result"]["content"][0]["text"].get<std::string>())["collections"].back();
    ASSERT_EQ(agents["snippets"].size(), std::size_t(kCount));
    // The last one created is the last one listed, so the batch's order is kept. What an agent
    // creates arrives switched off and waiting for review.
    EXPECT_EQ(agents["snippets"].back()["keyword"], "k9999");
    EXPECT_EQ(agents["snippets"].back()["pendingReview"], true);
    EXPECT_EQ(agents["snippets"].back()["enabled"], false);
  }
}
