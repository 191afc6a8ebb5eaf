/*
 * Runs small workflows through WorkflowRunner and checks both the returned log and the actions
 * that reached a recording environment. Graph builds a workflow node by node, the fixture supplies
 * a runner with a real script runner, and helpers reduce a log to its messages or node ids. A run
 * starts at a named node and follows connections breadth-first, carrying a query and variables
 * along each branch. Scripts in these tests really run, except where CannedScripts stands in, so
 * bash and python3 must be installed. Recorded actions add up over the runs of one test.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <regex>
#include <thread>

#include "foundation/path_text.hpp"
#include "workflows/recording_environment.hpp"
#include "workflows/script_runner.hpp"
#include "workflows/workflow_runner.hpp"
#include "workflows/workflow_templates.hpp"

namespace vesk::RecordedAction {
// Readable failure messages for recorded actions.
std::ostream& operator<<(std::ostream& out, const OpenURL& a) { return out << "OpenURL(" << a.url << ")"; }
std::ostream& operator<<(std::ostream& out, const OpenFile& a) {
  return out << "OpenFile(" << a.path << ", " << a.appBundleID.value_or("<none>") << ")";
}
std::ostream& operator<<(std::ostream& out, const Reveal& a) { return out << "Reveal(" << a.path << ")"; }
std::ostream& operator<<(std::ostream& out, const Copy& a) {
  return out << "Copy(" << a.text << ", " << a.paste << ")";
}
std::ostream& operator<<(std::ostream& out, const Notify& a) {
  return out << "Notify(" << a.title << ", " << a.body << ")";
}
std::ostream& operator<<(std::ostream& out, const LargeType& a) { return out << "LargeType(" << a.text << ")"; }
}  // namespace vesk::RecordedAction

namespace vesk {
// Quotes around the query make leading and trailing spaces visible, which matters for the script
// output tests.
std::ostream& operator<<(std::ostream& out, const WorkflowRunLog::Step& step) {
  return out << "{" << step.nodeID << ", " << step.nodeName << ", '" << step.query << "', " << step.message << "}";
}
}  // namespace vesk

using namespace vesk;
using Step = WorkflowRunLog::Step;
using Actions = std::vector<EnvironmentAction>;

namespace {

// A script runner that answers every script with one fixed result and counts its calls.
struct CannedScripts : ScriptRunning {
  ScriptResult answer;
  explicit CannedScripts(ScriptResult result) : answer(std::move(result)) {}
  // The time limit is ignored along with the script, so a result marked as timed out comes back at
  // once instead of after a real wait.
  ScriptResult run(ScriptLanguage, const std::string&, const std::string&, const std::map<std::string, std::string>&,
                   double) const override {
    return answer;
  }
};

// A workflow built by hand: nodes with readable ids and connections as given, cycles and
// dangling targets included (as a file may hold them).
struct Graph {
  Workflow workflow{"wf", "Test", "", true, {}, {}, {}, false, false};

  // Returns the graph itself so that calls can be chained. The position is the same for all nodes,
  // as it plays no part in these runs.
  Graph& node(std::string id, NodeKind kind) {
    workflow.nodes.push_back(WorkflowNode{std::move(id), {0, 0}, std::move(kind), ""});
    return *this;
  }
  // The defaults describe a plain connection: no modifier, leaving from the "out" port. A
  // condition's branches have to name "true" or "false" instead.
  Graph& link(std::string from, std::string to, ConnectionModifier modifier = ConnectionModifier::none,
              std::string port = "out") {
    // Numbered by the current count, so the first link is c0 and the next c1. Ids stay unique
    // because links are only appended.
    std::string id = "c" + std::to_string(workflow.connections.size());
    workflow.connections.push_back(WorkflowConnection{id, std::move(from), std::move(port), std::move(to), modifier});
    return *this;
  }
};

// The usual start node. Its steps are logged under the name "Keyword", the title of the kind, not
// under the "Title" given here.
const NodeKind kKeyword = NodeKind::Keyword{"kw", "Title", "", ArgumentRequirement::optional};

NodeKind largeType(std::string text) { return NodeKind::LargeType{std::move(text)}; }
NodeKind bash(std::string script) { return NodeKind::RunScript{ScriptLanguage::bash, std::move(script)}; }

// GoogleTest builds a new fixture for each test, so recorded actions and a changed timeout do not
// leak from one test to the next.
class WorkflowRunnerTest : public ::testing::Test {
 protected:
  // Declared before the runner because members are initialized in this order and the runner is
  // given this pointer. The texts are what the clipboard and the selection hold, the latter being
  // empty.
  std::shared_ptr<RecordingEnvironment> environment = std::make_shared<RecordingEnvironment>("clip text", "");
  // The last argument is the script time limit in seconds.
  WorkflowRunner runner{environment, std::make_shared<ProcessScriptRunner>(), 10};

  // Starts at the node called "start" unless told otherwise, which is why the graphs below use
  // that id.
  WorkflowRunLog run(const Graph& graph, const std::string& query, std::map<std::string, std::string> variables = {},
                     ConnectionModifier modifier = ConnectionModifier::none, std::string start = "start") {
    return runner.run(graph.workflow, start, query, variables, modifier);
  }
  Actions actions() const { return environment->actions(); }
};

// Reduces a log to one field, in step order, for tests where the other fields would only add
// noise.
std::vector<std::string> messagesOf(const WorkflowRunLog& log) {
  std::vector<std::string> out;
  for (const auto& step : log.steps) out.push_back(step.message);
  return out;
}

std::vector<std::string> nodesOf(const WorkflowRunLog& log) {
  std::vector<std::string> out;
  for (const auto& step : log.steps) out.push_back(step.nodeID);
  return out;
}

}  // namespace

TEST_F(WorkflowRunnerTest, StartNodeAlone) {
  Graph graph;
  graph.node("start", kKeyword);
  auto log = run(graph, "hello");
  EXPECT_EQ(log.steps, (std::vector<Step>{{"start", "Keyword", "hello", "Started"}}));
  EXPECT_EQ(log.finalQuery, "hello");
  EXPECT_TRUE(actions().empty());

  // An unknown start node yields a default log: the query "hello" is dropped rather than reported
  // as the final query.
  auto missing = run(graph, "hello", {}, ConnectionModifier::none, "nowhere");
  EXPECT_EQ(missing, WorkflowRunLog{});  // no steps, and an empty final query
}

TEST_F(WorkflowRunnerTest, EveryActionKindGoesThroughTheEnvironment) {
  Graph graph;
  // Each target hangs directly off the start, so they all receive the same query and none sees
  // another's result. The list filter at the end is an input kind reached in mid-workflow.
  graph.node("start", kKeyword)
      .node("url", NodeKind::OpenURL{"https://example.com/search?q={query}"})
      .node("file", NodeKind::OpenFile{"~/{query}.txt", ""})
      .node("fileWith", NodeKind::OpenFile{"/tmp/{query}", "org.gnome.TextEditor"})
      .node("reveal", NodeKind::RevealInFinder{"~"})
      .node("copy", NodeKind::CopyToClipboard{"{query}", false})
      .node("paste", NodeKind::CopyToClipboard{"<{query}>", true})
      .node("notify", NodeKind::Notification{"Got {query}", "body {query}"})
      .node("large", largeType("big {query}"))
      .node("input", NodeKind::ListFilter{});
  // Link order decides step order, and the expected lists below rely on it.
  for (const char* target : {"url", "file", "fileWith", "reveal", "copy", "paste", "notify", "large", "input"})
    graph.link("start", target);

  // The ampersand and the space show where escaping happens: the URL gets R%26D%20plan, while
  // paths, copied text and notifications keep the query as typed.
  auto log = run(graph, "R&D plan");
  const std::string home = path::homeDirectory();
  EXPECT_EQ(messagesOf(log),
            (std::vector<std::string>{"Started", "Opened https://example.com/search?q=R%26D%20plan",
                                      "Opened " + home + "/R&D plan.txt", "Opened /tmp/R&D plan", "Revealed " + home,
                                      "Copied", "Pasted", "Notified", "Shown in Large Type", "Input passed through"}));
  // Nine targets but eight actions, since the list filter passes its input on without touching the
  // environment. An empty application id arrives as nullopt, and a leading ~ is replaced by the
  // home directory.
  EXPECT_EQ(
      actions(),
      (Actions{RecordedAction::OpenURL{"https://example.com/search?q=R%26D%20plan"},
               RecordedAction::OpenFile{home + "/R&D plan.txt", std::nullopt},
               RecordedAction::OpenFile{"/tmp/R&D plan", "org.gnome.TextEditor"}, RecordedAction::Reveal{home},
               RecordedAction::Copy{"R&D plan", false}, RecordedAction::Copy{"<R&D plan>", true},
               RecordedAction::Notify{"Got R&D plan", "body R&D plan"}, RecordedAction::LargeType{"big R&D plan"}}));
  EXPECT_EQ(log.steps[1].nodeName, "Open URL");
  EXPECT_EQ(log.steps.back().nodeName, "List Filter");
  EXPECT_EQ(log.finalQuery, "R&D plan");
}

// With none, the query given to the run is kept. The other two replace it, even when the
// replacement is empty: an empty selection gives "" and not "typed".
TEST_F(WorkflowRunnerTest, HotkeyInputDecidesTheStartingQuery) {
  struct Case {
    HotkeyInput input;
    std::string expected;
  };
  for (const auto& each : std::vector<Case>{
           {HotkeyInput::none, "typed"}, {HotkeyInput::clipboard, "clip text"}, {HotkeyInput::selectedText, ""}}) {
    Graph graph;
    graph.node("start", NodeKind::Hotkey{std::nullopt, each.input}).node("show", largeType("[{query}]"));
    graph.link("start", "show");
    auto log = run(graph, "typed");
    ASSERT_EQ(log.steps.size(), 2u);
    EXPECT_EQ(log.steps[0], (Step{"start", "Hotkey", each.expected, "Started"}));
    EXPECT_EQ(log.finalQuery, each.expected);
  }
  // Checked after the loop because all three runs write to the same environment.
  EXPECT_EQ(actions(), (Actions{RecordedAction::LargeType{"[typed]"}, RecordedAction::LargeType{"[clip text]"},
                                RecordedAction::LargeType{"[]"}}));
}

// At the start node, connections with the pressed modifier replace the plain ones; if there are
// none, the plain ones are used. Past the start, the modifier no longer counts.
TEST_F(WorkflowRunnerTest, ModifierPicksTheStartBranchOnly) {
  Graph graph;
  graph.node("start", kKeyword)
      .node("plain", largeType("plain"))
      .node("command", largeType("command"))
      .node("after", largeType("after"))
      .node("afterCommand", largeType("after command"));
  graph.link("start", "plain")
      .link("start", "command", ConnectionModifier::command)
      .link("command", "after")
      .link("command", "afterCommand", ConnectionModifier::command)
      .link("plain", "after");

  // With command held, the start goes to "command" and skips "plain". From there only the plain
  // link to "after" is taken, although a command link to "afterCommand" exists.
  EXPECT_EQ(nodesOf(run(graph, "", {}, ConnectionModifier::command)),
            (std::vector<std::string>{"start", "command", "after"}));
  // Option has no branch of its own: the plain ones are followed.
  EXPECT_EQ(nodesOf(run(graph, "", {}, ConnectionModifier::option)),
            (std::vector<std::string>{"start", "plain", "after"}));
  EXPECT_EQ(nodesOf(run(graph, "")), (std::vector<std::string>{"start", "plain", "after"}));
}

TEST_F(WorkflowRunnerTest, ConditionFollowsItsTrueOrFalsePortNeverOut) {
  Graph graph;
  // The right-hand side is a template as well: {var:prefix} becomes "vesk" before the comparison.
  graph.node("start", kKeyword)
      .node("check", NodeKind::Condition{"{query}", ConditionOperator::startsWith, "{var:prefix}"})
      .node("yes", largeType("yes"))
      .node("no", largeType("no"))
      .node("out", largeType("out"));
  // The last link leaves from "out", a port a condition does not have, so its target must never
  // run.
  graph.link("start", "check").link("check", "yes", {}, "true").link("check", "no", {}, "false").link("check", "out");

  // "Vesk rocks" starts with "vesk" once case is ignored, so the true branch is taken.
  auto matched = run(graph, "Vesk rocks", {{"prefix", "vesk"}});
  EXPECT_EQ(messagesOf(matched), (std::vector<std::string>{"Started", "Condition true", "Shown in Large Type"}));
  EXPECT_EQ(matched.steps[1].nodeName, "Condition");
  auto missed = run(graph, "other", {{"prefix", "vesk"}});
  EXPECT_EQ(nodesOf(missed), (std::vector<std::string>{"start", "check", "no"}));
  EXPECT_EQ(actions(), (Actions{RecordedAction::LargeType{"yes"}, RecordedAction::LargeType{"no"}}));
}

TEST_F(WorkflowRunnerTest, VariablesLayerAndStayOnTheirBranch) {
  Graph graph;
  // The caller also passes "who", and its value wins over this one. "kept" is not overridden and
  // stays visible on both branches.
  graph.workflow.variables = {{"who", "workflow"}, {"kept", "k"}};
  graph.node("start", kKeyword)
      .node("set", NodeKind::SetVariable{"who", "{query}!"})
      .node("rename", NodeKind::ReplaceQuery{"{query} and more"})
      .node("first", largeType("first: {query} {var:who} {var:kept}"))
      .node("second", largeType("second: {query} {var:who} {var:kept}"))
      .node("unnamed", NodeKind::SetVariable{"", "{query}"})
      .node("third", largeType("third: {var:}"));
  // Breadth-first: both branches of the start are queued before anything after them.
  graph.link("start", "set").link("set", "rename").link("rename", "first");
  // The queue goes start; then set, second, unnamed; then rename, third; then first. So "second"
  // runs after "set" and still sees who = caller, because a variable set on one branch is not
  // visible on its siblings.
  graph.link("start", "second").link("start", "unnamed").link("unnamed", "third");

  auto log = run(graph, "q", {{"who", "caller"}});
  // A step records the query as it leaves the node, hence "q and more" already at rename. A
  // variable with an empty name is logged as " = q", yet {var:} is not a valid reference and stays
  // in the text as written.
  EXPECT_EQ(log.steps, (std::vector<Step>{{"start", "Keyword", "q", "Started"},
                                          {"set", "Set Variable", "q", "who = q!"},
                                          {"second", "Large Type", "q", "Shown in Large Type"},
                                          {"unnamed", "Set Variable", "q", " = q"},
                                          {"rename", "Replace Query", "q and more", "Query is now 'q and more'"},
                                          {"third", "Large Type", "q", "Shown in Large Type"},
                                          {"first", "Large Type", "q and more", "Shown in Large Type"}}));
  // The final query is that of the last step to run, here "first", not that of the start.
  EXPECT_EQ(log.finalQuery, "q and more");
  EXPECT_EQ(actions(),
            (Actions{RecordedAction::LargeType{"second: q caller k"}, RecordedAction::LargeType{"third: {var:}"},
                     RecordedAction::LargeType{"first: q and more q! k"}}));
}

// Templates are expanded in one pass: text brought in by {query} is not searched for placeholders
// again. Otherwise a typed or pasted query could read the workflow's variables into a copied text
// or a web address.
TEST_F(WorkflowRunnerTest, OutsideTextCannotPullVariablesIntoActions) {
  Graph graph;
  graph.workflow.variables = {{"token", "s3cret"}};
  graph.node("start", NodeKind::ListFilter{"kw", "Pick", {{"1", "A", "", "{var:token}"}}})
      .node("copy", NodeKind::CopyToClipboard{"{query}", false})
      .node("url", NodeKind::OpenURL{"https://example.com/?q={query}"});
  graph.link("start", "copy").link("start", "url");
  run(graph, "{var:token}");
  // The copied text keeps the placeholder as typed. In the URL the braces are percent-encoded and
  // the colon stays.
  EXPECT_EQ(actions(), (Actions{RecordedAction::Copy{"{var:token}", false},
                                RecordedAction::OpenURL{"https://example.com/?q=%7Bvar:token%7D"}}));
}

TEST_F(WorkflowRunnerTest, ScriptOutputBecomesTheQuery) {
  Graph graph;
  graph.workflow.variables = {{"greeting", "Hello"}};
  // Newlines are stripped from both ends of the output, but spaces are kept: "  abcde and Hello  "
  // counts 19 characters, 15 of text and 2 spaces on each side. The workflow variable reaches the
  // script as the environment variable greeting.
  graph.node("start", kKeyword)
      .node("five", bash(R"(printf '%s\n' "${1:0:5}")"))
      .node("spaces", bash(R"(printf '\n\n  %s and %s  \r\n' "$1" "$greeting")"))
      .node("fail", bash("printf 'partial\\n'; printf '\\n  went wrong \\n' >&2; exit 2"))
      .node("show", largeType("{query}"));
  graph.link("start", "five").link("five", "spaces").link("spaces", "fail").link("fail", "show");

  // The failing script still hands on its standard output, so "show" receives "partial". Its error
  // text is trimmed of spaces as well as newlines and goes only into the message.
  auto log = run(graph, "abcdefgh");
  EXPECT_EQ(log.steps,
            (std::vector<Step>{{"start", "Keyword", "abcdefgh", "Started"},
                               {"five", "Run Script", "abcde", "Script output 5 characters"},
                               {"spaces", "Run Script", "  abcde and Hello  ", "Script output 19 characters"},
                               {"fail", "Run Script", "partial", "Exited 2: went wrong", true},
                               {"show", "Large Type", "partial", "Shown in Large Type"}}));
  EXPECT_EQ(actions(), (Actions{RecordedAction::LargeType{"partial"}}));
}

TEST_F(WorkflowRunnerTest, ScriptVariablesAndCharacterCount) {
  Graph graph;
  graph.node("start", kKeyword)
      .node("set", NodeKind::SetVariable{"name", "{query}"})
      .node("script", NodeKind::RunScript{ScriptLanguage::python3,
                                          "import os; print(os.environ['name'] + ' \\u00e9\\U0001F1E9\\U0001F1EA')"});
  graph.link("start", "set").link("set", "script");
  auto log = run(graph, "Zoë");
  ASSERT_EQ(log.steps.size(), 3u);
  // "Zoë é🇩🇪" is six characters: the flag is one.
  EXPECT_EQ(log.steps[2], (Step{"script", "Run Script", "Zoë é\U0001F1E9\U0001F1EA", "Script output 6 characters"}));
}

// A failed script does not end its branch. The step is marked as failed, and the next node runs
// with whatever output there was, which may be none.
TEST_F(WorkflowRunnerTest, FailedAndTimedOutScriptsGoOn) {
  Graph graph;
  graph.node("start", kKeyword)
      .node("script", NodeKind::RunScript{ScriptLanguage::appleScript, "display dialog \"hi\""})
      .node("show", largeType("after {query}"));
  graph.link("start", "script").link("script", "show");
  auto log = run(graph, "q");
  ASSERT_EQ(log.steps.size(), 3u);
  EXPECT_TRUE(log.steps[1].message.starts_with("Exited -1: AppleScript scripts run only on macOS"))
      << log.steps[1].message;
  EXPECT_EQ(log.steps[1].query, "");
  EXPECT_TRUE(log.steps[1].failed);
  EXPECT_EQ(log.steps[2].message, "Shown in Large Type");

  // The limit of 30.9 is reported as 30s, cut off rather than rounded. The result also carries
  // exit code 15, but the timeout takes precedence in the message.
  WorkflowRunner timing{environment, std::make_shared<CannedScripts>(ScriptResult{"late\n", "", 15, true}), 30.9};
  auto timedOut = timing.run(graph.workflow, "start", "q", {}, ConnectionModifier::none);
  EXPECT_EQ(timedOut.steps[1], (Step{"script", "Run Script", "late", "Timed out after 30s", true}));
  EXPECT_EQ(timedOut.finalQuery, "late");
  // This runner shares the fixture's environment, which already holds the action of the run
  // before, so only the last entry is compared.
  EXPECT_EQ(environment->actions().back(), EnvironmentAction(RecordedAction::LargeType{"after late"}));
}

TEST(WorkflowRunLog, AFailureNoticeNamesTheFirstFailedStepAndCountsTheRest) {
  const std::string longError = "Exited 1: " + std::string(100'000, 'x');
  struct Case {
    std::vector<Step> steps;
    std::optional<std::string> notice;
  };
  // Steps that did not fail give no notice at all. A long message is cut to 397 bytes plus an
  // ellipsis of 3 bytes in UTF-8, which makes 400; of the 100,000 letters 387 remain after the 10
  // characters of "Exited 1: ".
  const Case cases[] = {
      {{{"a", "Keyword", "", "Started"}, {"b", "Run Script", "", "Script output 0 characters"}}, std::nullopt},
      {{{"b", "Run Script", "", "Timed out after 30s", true}}, "Timed out after 30s"},
      {{{"b", "Run Script", "", "Exited 2: no", true}, {"c", "Run Script", "", "Exited 3: no", true}},
       "Exited 2: no\n1 more step failed."},
      {{{"b", "Run Script", "", longError, true}}, longError.substr(0, 397) + "\u2026"},
  };
  for (const Case& c : cases) EXPECT_EQ((WorkflowRunLog{c.steps, ""}.failureNotice()), c.notice);
}

TEST_F(WorkflowRunnerTest, RealTimeOutIsReported) {
  // Lowered from the fixture's 10 seconds so the test ends soon, and still far below the 30
  // seconds the script sleeps.
  runner.scriptTimeout = 1;
  Graph graph;
  graph.node("start", kKeyword).node("slow", bash("printf started; sleep 30"));
  graph.link("start", "slow");
  auto log = run(graph, "q");
  ASSERT_EQ(log.steps.size(), 2u);
  // What the script printed before it was stopped is kept as the query.
  EXPECT_EQ(log.steps[1], (Step{"slow", "Run Script", "started", "Timed out after 1s", true}));
}

TEST_F(WorkflowRunnerTest, StepLimitEndsCyclesAndCountsSkippedEntries) {
  Graph cycle;
  cycle.node("start", kKeyword).node("a", largeType("a")).node("b", largeType("b"));
  cycle.link("start", "a").link("a", "b").link("b", "a");
  auto log = run(cycle, "q");
  // The start node is not counted against the limit, hence the extra one.
  EXPECT_EQ(log.steps.size(), 1u + WorkflowRunner::kMaxSteps);
  EXPECT_EQ(actions().size(), static_cast<std::size_t>(WorkflowRunner::kMaxSteps));

  // A connection to a node that is not there is skipped without a step, but it counts:
  // of every three entries (a, ghost, b) two run.
  Graph dangling;
  dangling.node("start", kKeyword).node("a", largeType("a")).node("b", largeType("b"));
  // Every visit to a queues ghost and then b, and b queues a again, so the entries repeat as a,
  // ghost, b.
  dangling.link("start", "a").link("a", "ghost").link("a", "b").link("b", "a");
  auto skipped = run(dangling, "q");
  // With a limit of 200 there are 66 full rounds, 198 entries, and then one more a and ghost: 67
  // visits to a and 66 to b. These figures are tied to kMaxSteps and must change with it.
  EXPECT_EQ(skipped.steps.size(), 1u + 67 + 66);
  auto ran = nodesOf(skipped);
  EXPECT_EQ(std::count(ran.begin(), ran.end(), "b"), 66);
}

TEST_F(WorkflowRunnerTest, CopyAUUIDExampleCopiesAFreshUUID) {
  Workflow example = WorkflowTemplate::copyUUID();
  auto log = runner.run(example, example.triggers().at(0).id, "", {}, ConnectionModifier::none);
  ASSERT_EQ(log.steps.size(), 4u);
  // The 36 characters are 32 hexadecimal digits and 4 hyphens, so a newline left at the end of the
  // output would show up here.
  EXPECT_EQ(messagesOf(log),
            (std::vector<std::string>{"Started", "Script output 36 characters", "Copied", "Notified"}));
  const std::regex uuid("[0-9A-Fa-f]{8}-[0-9A-Fa-f]{4}-[0-9A-Fa-f]{4}-[0-9A-Fa-f]{4}-[0-9A-Fa-f]{12}");
  EXPECT_TRUE(std::regex_match(log.finalQuery, uuid)) << log.finalQuery;
  // The UUID differs from run to run, so the actions are compared with the final query instead of
  // a fixed text.
  EXPECT_EQ(actions(), (Actions{RecordedAction::Copy{log.finalQuery, false},
                                RecordedAction::Notify{"UUID copied", log.finalQuery}}));
}

// One runner and one environment serve 50 threads at once. Any state of a run kept in the runner
// could mix up the queries.
TEST_F(WorkflowRunnerTest, ConcurrentRunsShareOneRunner) {
  Graph graph;
  graph.node("start", kKeyword)
      .node("script", bash(R"(printf 'run %s' "$1")"))
      .node("copy", NodeKind::CopyToClipboard{"{query}", false});
  graph.link("start", "script").link("script", "copy");
  constexpr int kRuns = 50;
  // Sized before the threads start, so each one writes to its own element and the vector never
  // reallocates under them.
  std::vector<WorkflowRunLog> logs(kRuns);
  std::vector<std::thread> threads;
  // The index is captured by value, since the loop goes on changing i while the threads run.
  for (int i = 0; i < kRuns; ++i)
    threads.emplace_back([&, i] { logs[i] = runner.run(graph.workflow, "start", std::to_string(i), {}, {}); });
  // All threads must finish before the logs and the recorded actions are read.
  for (auto& thread : threads) thread.join();

  // Threads finish in no fixed order, so the copies are compared without regard to order. A
  // multiset still counts repeats, so a lost or doubled copy is noticed.
  std::multiset<std::string> copied;
  for (const auto& action : actions()) copied.insert(std::get<RecordedAction::Copy>(action).text);
  std::multiset<std::string> expected;
  for (int i = 0; i < kRuns; ++i) {
    // Each log must hold the answer to its own query: run 7 has to end with "run 7".
    EXPECT_EQ(logs[i].finalQuery, "run " + std::to_string(i));
    expected.insert("run " + std::to_string(i));
  }
  EXPECT_EQ(copied, expected);
}
