/*
 * Runs the test_workflow tool through AgentTools and compares its text report with the exact
 * wording expected. Each test either saves a Workflow in a store that lives in a temporary folder
 * and names it by id, or passes a JSON spec along with the call. Scripts are started for real
 * through ProcessScriptRunner, so bash and python3 must be installed, while the final actions are
 * looked up in the report's list. The fixture is built anew for each test, so ids only have to
 * differ within one test.
 */
#include <gtest/gtest.h>

#include <chrono>

#include "agents/agent_tools.hpp"
#include "agents/file_agent_store.hpp"
#include "agents/workflow_spec.hpp"
#include "support/temp_folder.hpp"
#include "workflows/script_runner.hpp"

using namespace vesk;
using nlohmann::json;

namespace {

// Position and note are fixed, since no report checked here mentions either.
WorkflowNode node(std::string id, NodeKind kind) { return WorkflowNode{std::move(id), {0, 0}, std::move(kind), ""}; }

// The parts of a braced list are evaluated from left to right, so the id, such as "k-url", is put
// together before both names are moved from. It has to stay ahead of the moves.
WorkflowConnection wire(std::string from, std::string to, std::string port = "out") {
  return WorkflowConnection{from + "-" + to, std::move(from), std::move(port), std::move(to), ConnectionModifier::none};
}

// Every workflow gets the same name, so reports and lookups tell them apart by id alone.
Workflow stored(std::string id, std::vector<WorkflowNode> nodes, std::vector<WorkflowConnection> connections = {},
                std::map<std::string, std::string> variables = {}) {
  return Workflow{std::move(id),        "Stored", "",  false, std::move(nodes), std::move(connections),
                  std::move(variables), true,     true};
}

// Input node for tests that are about what follows it. The report calls it by its kind, "Keyword",
// and not by the title "Try".
const NodeKind kKeyword = NodeKind::Keyword{"kw", "Try", "", ArgumentRequirement::optional};

// The script text is run by bash as it stands, so it can choose output, error text, exit code and
// duration.
NodeKind filter(std::string script) {
  return NodeKind::ScriptFilter{"f", "Filter", ScriptLanguage::bash, std::move(script), ArgumentRequirement::optional};
}

// The order of the members matters: the store needs the folder's path, and the tools hold on to
// the store and the runner. Destruction goes the other way round, so the folder object outlives
// the store.
class DryRunTest : public ::testing::Test {
 protected:
  vesk::testing::TempFolder data;
  FileAgentStore store{data.path()};
  ProcessScriptRunner scripts;
  AgentTools tools{store, scripts};

  // Appends without looking for an equal id, so saving the same workflow twice in a test leaves
  // two entries.
  void save(const Workflow& workflow) {
    store.modify(
        [&](std::vector<Workflow>& workflows, std::vector<SnippetCollection>&) { workflows.push_back(workflow); });
  }
  ToolResult test(const json& arguments) { return tools.call("test_workflow", arguments); }
  // The report of a stored workflow, which must not be an error.
  std::string report(const Workflow& workflow, std::string query, std::string start = "") {
    // Saving is part of every call, so a test should call this once for a workflow.
    save(workflow);
    json arguments = {{"id", workflow.id}, {"query", query}};
    // Without a "node" argument the tool picks the input node to start from by itself.
    if (!start.empty()) arguments["node"] = start;
    ToolResult result = test(arguments);
    // ASSERT_FALSE would not compile in a function that returns a value. After an error the text
    // is still returned, so the caller's comparison shows it too.
    EXPECT_FALSE(result.isError) << result.text;
    return result.text;
  }
};

}  // namespace

TEST_F(DryRunTest, ReportsStepsAndTheActionsThatWouldRun) {
  // One input feeds two branches, and the second is a chain. Copy and paste hand the query on
  // unchanged: the paste shows "[a b]", yet the file after it opens "/tmp/a b". Only the URL gets
  // the query percent-encoded, as "a%20b".
  Workflow workflow =
      stored("web",
             {node("k", kKeyword), node("url", NodeKind::OpenURL{"https://example.com/?q={query}"}),
              node("copy", NodeKind::CopyToClipboard{"{query}", false}),
              node("paste", NodeKind::CopyToClipboard{"[{query}]", true}),
              node("file", NodeKind::OpenFile{"/tmp/{query}", "org.gnome.TextEditor"}),
              node("reveal", NodeKind::RevealInFinder{"/tmp"}), node("note", NodeKind::Notification{"Done", "{query}"}),
              node("big", NodeKind::LargeType{"{query}"})},
             {wire("k", "url"), wire("k", "copy"), wire("copy", "paste"), wire("paste", "file"), wire("file", "reveal"),
              wire("reveal", "note"), wire("note", "big")});
  EXPECT_EQ(report(workflow, "a b"),
            "Steps:\n"
            "- Keyword: Started\n"
            "- Open URL: Opened https://example.com/?q=a%20b\n"
            "- Copy to Clipboard: Copied\n"
            "- Copy to Clipboard: Pasted\n"
            "- Open File: Opened /tmp/a b\n"
            "- Show in Folder: Revealed /tmp\n"
            "- Post Notification: Notified\n"
            "- Large Type: Shown in Large Type\n"
            "Actions that would run:\n"
            "- Open URL https://example.com/?q=a%20b\n"
            "- Copy \"a b\"\n"
            "- Paste \"[a b]\"\n"
            "- Open /tmp/a b with org.gnome.TextEditor\n"
            "- Show /tmp in its folder\n"
            "- Notification \"Done\": a b\n"
            "- Large Type \"a b\"");
}

TEST_F(DryRunTest, InputAloneHasNoActions) {
  // With nothing to perform, the heading of the action list gives way to "No actions."
  EXPECT_EQ(report(stored("lonely", {node("k", kKeyword)}), "x"), "Steps:\n- Keyword: Started\nNo actions.");
}

TEST_F(DryRunTest, StoredWorkflowWinsOverASpecUnlessTheIdIsEmpty) {
  save(stored("saved", {node("k", kKeyword), node("big", NodeKind::LargeType{"stored {query}"})}, {wire("k", "big")}));
  // The spec ends in a copy and the stored workflow in a large type, so the last line of the
  // report tells which of the two ran.
  json spec = {{"name", "Spec"},
               {"nodes",
                {{{"id", "k"}, {"type", "keyword"}, {"keyword", "s"}},
                 {{"id", "c"}, {"type", "copyToClipboard"}, {"text", "spec {query}"}}}},
               {"connections", {{{"from", "k"}, {"to", "c"}}}}};
  auto both = test({{"id", "saved"}, {"workflow", spec}, {"query", "q"}});
  EXPECT_FALSE(both.isError);
  EXPECT_TRUE(both.text.ends_with("- Large Type \"stored q\"")) << both.text;

  // An empty id counts as no id. The spec is also passed as a string of JSON here, which the tool
  // accepts as well as an object.
  auto emptyID = test({{"id", ""}, {"workflow", spec.dump()}, {"query", "q"}});
  EXPECT_FALSE(emptyID.isError);
  EXPECT_TRUE(emptyID.text.ends_with("- Copy \"spec q\"")) << emptyID.text;

  // A missing query counts as empty.
  auto noQuery = test({{"workflow", spec}});
  EXPECT_TRUE(noQuery.text.ends_with("- Copy \"spec \"")) << noQuery.text;
}

TEST_F(DryRunTest, FailuresAreToolErrorsWithTheirOwnTexts) {
  // Its only node is an action, so there is no place to start unless a node is named.
  save(stored("actions-only", {node("big", NodeKind::LargeType{"x"})}));
  save(stored("empty-list", {node("list", NodeKind::ListFilter{"l", "List", {}})}));
  // The wording is taken from the parser itself. The test then proves that the tool passes the
  // parser's message on unchanged, without fixing what it says.
  std::string specError;
  try {
    WorkflowSpec::parse(json{{"name", "No nodes"}}, "any");
  } catch (const WorkflowSpec::SpecError& error) {
    specError = error.message;
  }
  // If parse had not thrown, the case below would compare with an empty text, so the test stops
  // here.
  ASSERT_FALSE(specError.empty());

  struct Case {
    json arguments;
    std::string text;
  };
  // In the third case the id is a number and is not used as an id, and the string parses to an
  // array instead of an object, so the answer is the same as for no spec at all.
  const std::vector<Case> cases = {
      {{{"id", "nope"}, {"query", "q"}}, "No workflow with id \"nope\"."},
      {{{"query", "q"}}, "Pass the workflow spec as \"workflow\": {name, nodes, connections}."},
      {{{"id", 7}, {"workflow", "[1, 2]"}}, "Pass the workflow spec as \"workflow\": {name, nodes, connections}."},
      {{{"workflow", {{"name", "No nodes"}}}}, specError},
      {{{"id", "actions-only"}, {"node", "ghost"}}, "No node \"ghost\" in the workflow."},
      {{{"id", "actions-only"}}, "The workflow has no input node to start from."},
      {{{"id", "empty-list"}}, "The list filter has no items."},
  };
  // The whole ToolResult is compared, so each case must also be marked as an error.
  for (const auto& each : cases) {
    EXPECT_EQ(test(each.arguments), (ToolResult{each.text, true})) << each.arguments.dump();
  }
}

TEST_F(DryRunTest, ChosenNodeStartsTheRunWithoutFilterHandling) {
  // The run begins at "big", so the filter before it, which would fail with exit code 1, leaves no
  // trace in the report. The chosen node itself is only "Started": its large type is missing from
  // the actions, which begin with the node after it.
  Workflow workflow = stored("chosen",
                             {node("f", filter("exit 1")), node("big", NodeKind::LargeType{"{query}"}),
                              node("copy", NodeKind::CopyToClipboard{"{query}", false})},
                             {wire("f", "big"), wire("big", "copy")});
  EXPECT_EQ(report(workflow, "q", "big"),
            "Steps:\n- Large Type: Started\n- Copy to Clipboard: Copied\n"
            "Actions that would run:\n- Copy \"q\"");
}

TEST_F(DryRunTest, ListFilterContinuesWithItsFirstItem) {
  // The argument of the first item, "a", replaces the typed query, so the copy shows "a" and not
  // "typed". The report names the item by its title, "A".
  Workflow workflow =
      stored("list",
             {node("l", NodeKind::ListFilter{"l", "Pick", {{"1", "A", "first", "a"}, {"2", "B", "", "b"}}}),
              node("copy", NodeKind::CopyToClipboard{"{query}", false})},
             {wire("l", "copy")});
  EXPECT_EQ(report(workflow, "typed"),
            "Continuing as if \"A\" was chosen.\n"
            "Steps:\n- List Filter: Started\n- Copy to Clipboard: Copied\n"
            "Actions that would run:\n- Copy \"a\"");
}

TEST_F(DryRunTest, HotkeyInputsReadPlaceholders) {
  // A hotkey without a key combination still works as a start. Its input is the selected text, for
  // which the dry run puts a placeholder in place of the query it was given.
  Workflow workflow = stored("keys",
                             {node("h", NodeKind::Hotkey{std::nullopt, HotkeyInput::selectedText}),
                              node("copy", NodeKind::CopyToClipboard{"{query}", false})},
                             {wire("h", "copy")});
  // The streamed message, with its second call of report, is evaluated only when the check fails.
  EXPECT_TRUE(report(workflow, "ignored").ends_with("- Copy \"\u2039selected text\u203A\"")) << report(workflow, "");
}

TEST_F(DryRunTest, ScriptFilterWithoutUsableOutputStopsBeforeTheRun) {
  // The script succeeds but prints nothing. That yields a single made-up item which cannot be
  // performed, so "big" is never reached. The empty-set sign marks an item without an argument.
  Workflow silent =
      stored("silent", {node("f", filter("true")), node("big", NodeKind::LargeType{"x"})}, {wire("f", "big")});
  EXPECT_EQ(report(silent, "q"),
            "Script filter exit code 0.\n"
            "Items (1):\n"
            "- Script filter returned invalid JSON | No output | arg: \u2205 | not actionable\n"
            "No actionable item, so nothing runs after the filter.");

  // Exit code 3 does not discard the items read from standard output. The error text is trimmed at
  // both ends as a whole: "\n first\nsecond \n" becomes "first\nsecond". The empty subtitle leaves
  // two spaces between the bars.
  Workflow failing = stored("failing", {node("f", filter("printf '\\n first\\nsecond \\n' >&2; echo '{\"items\": "
                                                         "[{\"title\": \"T\", \"valid\": false}]}'; exit 3"))});
  EXPECT_EQ(report(failing, "q"),
            "Script filter exit code 3.\n"
            "stderr:\nfirst\nsecond\n"
            "Items (1):\n"
            "- T |  | arg: \u2205 | not actionable\n"
            "No actionable item, so nothing runs after the filter.");
}

TEST_F(DryRunTest, ScriptFilterListsTwentyItemsAndContinuesWithTheFirstActionable) {
  // 25 items; only the 22nd can be performed. The filter sees the query, the workflow's
  // variables and its own folder.
  const std::string script = R"py(
import json, os, sys
items = [{"title": "Item %d" % i, "subtitle": sys.argv[1], "arg": "a%d" % i, "valid": i == 22,
          "variables": {"picked": str(i)}} for i in range(1, 26)]
print(json.dumps({"items": items, "variables": {"picked": "none", "from": os.environ["origin"],
                  "folder": os.path.basename(os.getcwd())}}))
)py";
  // The variable "origin" reaches the script through its environment and comes back as "from".
  // "picked" is set both for the whole output, to "none", and by each item; the chosen item's own
  // value, "22", wins in the notification.
  Workflow workflow = stored(
      "many",
      {node("f", NodeKind::ScriptFilter{"m", "Many", ScriptLanguage::python3, script, ArgumentRequirement::optional}),
       node("note", NodeKind::Notification{"{var:picked}", "{query} {var:from} {var:folder}"})},
      {wire("f", "note")}, {{"origin", "workflow"}});
  // The heading counts all 25 items although only 20 are listed.
  std::string expected = "Script filter exit code 0.\nItems (25):\n";
  for (int i = 1; i <= 20; ++i)
    expected += "- Item " + std::to_string(i) + " | sub | arg: a" + std::to_string(i) + " | not actionable\n";
  // Item 22 lies beyond the listed ones, which shows that the search for an actionable item is not
  // cut off at twenty.
  expected +=
      "Continuing as if the first actionable item was chosen (arg \"a22\").\n"
      "Steps:\n- Script Filter: Started\n- Post Notification: Notified\n"
      "Actions that would run:\n- Notification \"22\": a22 workflow many";
  EXPECT_EQ(report(workflow, "sub"), expected);
  // The script's working folder is named after the workflow's id and is still there after the run.
  EXPECT_TRUE(std::filesystem::is_directory(data / "Workflows" / "many"));
}

TEST_F(DryRunTest, ActionableItemWithoutArgumentContinuesWithEmptyQuery) {
  // An item that says nothing about "valid" is actionable. Its missing argument is listed with the
  // empty-set sign but goes on as an empty query, so the typed "q" is gone and the copy is "<>".
  Workflow workflow = stored("bare",
                             {node("f", filter(R"(echo '{"items": [{"title": "T", "subtitle": "S"}]}')")),
                              node("copy", NodeKind::CopyToClipboard{"<{query}>", false})},
                             {wire("f", "copy")});
  EXPECT_EQ(report(workflow, "q"),
            "Script filter exit code 0.\n"
            "Items (1):\n"
            "- T | S | arg: \u2205\n"
            "Continuing as if the first actionable item was chosen (arg \"\").\n"
            "Steps:\n- Script Filter: Started\n- Copy to Clipboard: Copied\n"
            "Actions that would run:\n- Copy \"<>\"");
}

TEST_F(DryRunTest, ScriptsOfASpecRunInAFreshFolderOfTheirOwn) {
  // The spec has no id to name a folder after. The script prints the name of the folder it runs
  // in, and the copy node brings that name into the report.
  json spec = {{"name", "Where"},
               {"nodes",
                {{{"id", "k"}, {"type", "keyword"}, {"keyword", "w"}},
                 {{"id", "s"}, {"type", "runScript"}, {"language", "bash"}, {"script", "basename \"$PWD\""}},
                 {{"id", "c"}, {"type", "copyToClipboard"}, {"text", "{query}"}}}},
               {"connections", {{{"from", "k"}, {"to", "s"}}, {{"from", "s"}, {"to", "c"}}}}};
  std::set<std::string> folders;
  for (int run = 0; run < 2; ++run) {
    auto result = test({{"workflow", spec}, {"query", "q"}});
    ASSERT_FALSE(result.isError) << result.text;
    // Skips the 8 characters of the marker, up to and including the opening quote; the closing
    // quote is dropped next. This works only while the copy is the last line of the report.
    auto copied = result.text.substr(result.text.rfind("- Copy \"") + 8);
    copied.pop_back();
    EXPECT_EQ(copied.size(), 36u) << result.text;
    EXPECT_TRUE(std::filesystem::is_directory(data / "Workflows" / copied));
    folders.insert(copied);
  }
  // A set keeps equal names once, so two entries mean that the runs did not share a folder.
  EXPECT_EQ(folders.size(), 2u);
}

// Both time-out tests wait for the 15-second limit of a dry run and the kill that follows.
TEST_F(DryRunTest, ScriptFilterThatIgnoresTerminationTimesOut) {
  // A steady clock keeps the measurement right when the system time is changed meanwhile.
  auto start = std::chrono::steady_clock::now();
  // The shell ignores SIGTERM, so asking it to end is not enough. What it printed before,
  // "partial", must survive into the report as the subtitle of the invalid-JSON item.
  std::string text = report(stored("stuck", {node("f", filter("trap '' TERM; printf partial; sleep 60"))}), "q");
  double elapsed = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  EXPECT_TRUE(text.starts_with("Script filter exit code ")) << text;
  // The exit code of a killed script is left open, so the search begins right after it.
  EXPECT_NE(text.find(" (timed out).\nItems (1):\n- Script filter returned invalid JSON | partial | arg: \u2205 | "
                      "not actionable\nNo actionable item"),
            std::string::npos)
      << text;
  // Leaves five seconds on top of the limit for the kill, and stays far below the 60 seconds the
  // script would sleep.
  EXPECT_LT(elapsed, 20.0);
}

TEST_F(DryRunTest, RunScriptThatIgnoresTerminationTimesOut) {
  auto start = std::chrono::steady_clock::now();
  // A script that times out does not end the run: the copy after it is still reported. Its text is
  // fixed, so the test makes no claim about the query that a timed-out script leaves behind.
  Workflow workflow =
      stored("slow",
             {node("k", kKeyword), node("s", NodeKind::RunScript{ScriptLanguage::bash, "trap '' TERM; sleep 60"}),
              node("copy", NodeKind::CopyToClipboard{"after", false})},
             {wire("k", "s"), wire("s", "copy")});
  EXPECT_EQ(report(workflow, "q"),
            "Steps:\n- Keyword: Started\n- Run Script: Timed out after 15s\n"
            "- Copy to Clipboard: Copied\nActions that would run:\n- Copy \"after\"");
  double elapsed = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  EXPECT_LT(elapsed, 20.0);
}
