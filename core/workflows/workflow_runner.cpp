/*
 * Runs a workflow as a breadth-first walk over its connections. The run logs the start node, then
 * takes queued entries one by one, each carrying the query and variables that arrived on its
 * branch. std::visit hands the node's payload to NodeExecution, whose Outcome gives the query
 * passed on, the port to follow and the message to log, while variable changes are made in the
 * entry itself before it is copied to the successors. failureNotice reads the finished log.
 */
#include "workflows/workflow_runner.hpp"

#include <cmath>
#include <deque>
#include <variant>

#include "foundation/path_text.hpp"
#include "foundation/text.hpp"
#include "workflows/template_expansion.hpp"

namespace vesk {
namespace {

using Variables = std::map<std::string, std::string>;

struct Entry {
  std::string nodeID;
  std::string query;
  Variables variables;  // each entry its own copy: a branch never changes a sibling's
};

// The failure flag does not choose the route; the port does, and only a condition sets one other
// than "out".
struct Outcome {
  std::string query;
  std::string port = "out";
  std::string message;
  bool failed = false;
};

bool isLineBreak(char32_t scalar) {
  return (scalar >= 0x0A && scalar <= 0x0D) || scalar == 0x85 || scalar == 0x2028 || scalar == 0x2029;
}

// The time-out as whole seconds for its message (truncated; kept within range).
long long wholeSeconds(double seconds) {
  // std::clamp lets NaN through, and casting NaN to an integer is undefined.
  if (std::isnan(seconds)) return 0;
  // 9.0e18 lies below the long long limit of about 9.22e18, so the cast is defined even for
  // infinity; 2.9 becomes 2.
  return static_cast<long long>(std::trunc(std::clamp(seconds, -9.0e18, 9.0e18)));
}

// The time-out is tested first, so a stopped script is reported by its limit and not by an exit
// code. Exit code 2 with "no file" and a line feed on stderr gives "Exited 2: no file".
std::string scriptMessage(const ScriptResult& result, const std::string& newQuery, double timeout) {
  if (result.timedOut) return "Timed out after " + std::to_string(wholeSeconds(timeout)) + "s";
  if (result.exitCode != 0)
    return "Exited " + std::to_string(result.exitCode) + ": " + text::trimmedWhitespaceAndNewlines(result.stderrText());
  return "Script output " + std::to_string(text::characterCount(newQuery)) + " characters";
}

// Carries out one node with the query and variables that arrived at it.
class NodeExecution {
 public:
  // Keeps references, so the queue entry must outlive the object; a temporary inside std::visit
  // meets that.
  NodeExecution(const WorkflowRunner& runner, const std::string& query, Variables& variables)
      : runner_(runner), query_(query), variables_(variables) {}

  Outcome operator()(const NodeKind::Keyword&) const { return passThrough(); }
  Outcome operator()(const NodeKind::Hotkey&) const { return passThrough(); }
  Outcome operator()(const NodeKind::ScriptFilter&) const { return passThrough(); }
  Outcome operator()(const NodeKind::ListFilter&) const { return passThrough(); }

  Outcome operator()(const NodeKind::OpenURL& fields) const {
    std::string url = expand(fields.url, true);
    runner_.environment->openURL(url);
    return same("Opened " + url);
  }

  Outcome operator()(const NodeKind::OpenFile& fields) const {
    // The template is expanded first, so that a tilde brought in by {query} is resolved too.
    std::string path = path::expandingTilde(expand(fields.path));
    std::optional<std::string> application;
    if (!fields.appBundleID.empty()) application = fields.appBundleID;
    runner_.environment->openFile(path, application);
    return same("Opened " + path);
  }

  Outcome operator()(const NodeKind::RevealInFinder& fields) const {
    std::string path = path::expandingTilde(expand(fields.path));
    runner_.environment->revealInFinder(path);
    return same("Revealed " + path);
  }

  // The script text is passed on unexpanded: the query goes to the script runner as a value of its
  // own and is not pasted into the source. A failed script still hands its output on through
  // "out", so the nodes after it run with that output.
  Outcome operator()(const NodeKind::RunScript& fields) const {
    ScriptResult result =
        runner_.scripts->run(fields.language, fields.script, query_, variables_, runner_.scriptTimeout);
    std::string output = text::trimmed(result.stdoutText(), isLineBreak);
    std::string message = scriptMessage(result, output, runner_.scriptTimeout);
    bool failed = result.timedOut || result.exitCode != 0;
    return Outcome{std::move(output), "out", std::move(message), failed};
  }

  Outcome operator()(const NodeKind::CopyToClipboard& fields) const {
    runner_.environment->copy(expand(fields.text), fields.paste);
    return same(fields.paste ? "Pasted" : "Copied");
  }

  Outcome operator()(const NodeKind::Notification& fields) const {
    runner_.environment->notify(expand(fields.title), expand(fields.body));
    return same("Notified");
  }

  Outcome operator()(const NodeKind::LargeType& fields) const {
    runner_.environment->showLargeType(expand(fields.text));
    return same("Shown in Large Type");
  }

  // variables_ refers to the entry's own map, so the value reaches the nodes after this one. With
  // an empty name nothing is stored, though the step is still logged.
  Outcome operator()(const NodeKind::SetVariable& fields) const {
    std::string value = expand(fields.value);
    if (!fields.name.empty()) variables_[fields.name] = value;
    return same(fields.name + " = " + value);
  }

  Outcome operator()(const NodeKind::ReplaceQuery& fields) const {
    std::string value = expand(fields.value);
    return Outcome{value, "out", "Query is now '" + value + "'"};
  }

  // The query passes through unchanged; only the port differs. If nothing is connected to the
  // chosen port, the branch ends here.
  Outcome operator()(const NodeKind::Condition& fields) const {
    bool holds = evaluate(fields.op, expand(fields.value), expand(fields.compareTo));
    return Outcome{query_, holds ? "true" : "false", holds ? "Condition true" : "Condition false"};
  }

 private:
  std::string expand(std::string_view field, bool encode = false) const {
    return expandTemplate(field, query_, variables_, encode);
  }
  Outcome same(std::string message) const { return Outcome{query_, "out", std::move(message)}; }
  Outcome passThrough() const { return same("Input passed through"); }

  const WorkflowRunner& runner_;
  const std::string& query_;
  Variables& variables_;
};

// Where a hotkey start node takes its query from; other start nodes keep the one passed.
std::string startingQuery(const WorkflowNode& start, const std::string& query, WorkflowEnvironment& environment) {
  const auto* hotkey = start.kind.as<NodeKind::Hotkey>();
  if (hotkey == nullptr) return query;
  switch (hotkey->input) {
    case HotkeyInput::none: return query;
    case HotkeyInput::selectedText: return environment.selectedText();
    case HotkeyInput::clipboard: return environment.clipboardText();
  }
  return query;
}

// The most bytes of a step's message a notice carries; a script's error output can be long.
constexpr std::size_t kNoticeBytes = 400;

}  // namespace

std::optional<std::string> WorkflowRunLog::failureNotice() const {
  const Step* first = nullptr;
  std::size_t more = 0;
  for (const Step& step : steps) {
    if (!step.failed) continue;
    if (first == nullptr) first = &step;
    else ++more;
  }
  if (first == nullptr) return std::nullopt;
  // The count is appended after the cut, so a long message cannot push it out. Three failed steps
  // give the first one's message and then "2 more steps failed."
  std::string notice = text::shortened(first->message, kNoticeBytes);
  if (more == 1) notice += "\n1 more step failed.";
  if (more > 1) notice += "\n" + std::to_string(more) + " more steps failed.";
  return notice;
}

WorkflowRunLog WorkflowRunner::run(const Workflow& workflow, const std::string& startID, const std::string& query,
                                   const Variables& variables, ConnectionModifier modifier) const {
  WorkflowRunLog log;
  const WorkflowNode* start = workflow.node(startID);
  if (start == nullptr) return log;

  Variables runVariables = workflow.variables;
  for (const auto& [name, value] : variables) runVariables[name] = value;

  std::string startQuery = startingQuery(*start, query, *environment);
  log.steps.push_back({start->id, std::string(start->kind.title()), startQuery, "Started"});
  log.finalQuery = startQuery;

  // Taking from the front and adding at the back gives the breadth-first order: both nodes
  // connected to the start run before a node connected to the first of them.
  std::deque<Entry> queue;
  for (const auto& connection : workflow.connectionsFrom(start->id, "out", modifier))
    queue.push_back({connection.to, startQuery, runVariables});

  int taken = 0;
  while (!queue.empty() && taken < kMaxSteps) {
    Entry entry = std::move(queue.front());
    queue.pop_front();
    // Entries whose node is missing count as well, and the start node does not, so a log holds at
    // most 201 steps.
    ++taken;
    const WorkflowNode* node = workflow.node(entry.nodeID);
    if (node == nullptr) continue;

    // Must finish before the connections below are queued, since it may change entry.variables,
    // which they copy.
    Outcome outcome = std::visit(NodeExecution(*this, entry.query, entry.variables), node->kind.payload);
    log.steps.push_back({node->id, std::string(node->kind.title()), outcome.query, outcome.message, outcome.failed});
    log.finalQuery = outcome.query;
    // Past the start node only the plain branches are followed.
    for (const auto& connection : workflow.connectionsFrom(node->id, outcome.port, ConnectionModifier::none))
      queue.push_back({connection.to, outcome.query, entry.variables});
  }
  return log;
}

}  // namespace vesk
