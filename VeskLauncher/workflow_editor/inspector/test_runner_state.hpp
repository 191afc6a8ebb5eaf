#pragma once
// The node inspector's test runner as a value: the query, the last test's results, whether a
// test is under way, and the rows the results area shows. The inspector owns one and changes
// it only through the functions below. Pure; any thread.
#include <optional>
#include <string>
#include <vector>

#include "workflows/node_kind.hpp"
#include "workflows/script_filter_output.hpp"
#include "workflows/script_result.hpp"
#include "workflows/workflow_runner.hpp"

namespace vesk {

struct TestRunnerState {
  std::string testQuery;
  std::optional<WorkflowRunLog> testLog;                     // after a run-from-node test
  std::optional<std::vector<ScriptFilterItem>> scriptItems;  // after a script-filter test
  std::optional<std::string> scriptError;                    // the failure line of a script test or a refusal
  bool isTesting = false;

  bool operator==(const TestRunnerState&) const = default;
};

// The seconds a script filter's test may run.
inline constexpr double kScriptTestTimeout = 30;

// Marks a test as started; false (nothing changes) while one is under way.
bool beginTest(TestRunnerState& state);
// The end of a script-filter test: its items and its failure line replace every result.
void applyScriptResult(TestRunnerState& state, const ScriptResult& result);
// The end of a run-from-node test: its log replaces every result.
void applyRunLog(TestRunnerState& state, const WorkflowRunLog& log);
// A test that is not run because the workflow's id cannot name its folder: only that line shows.
void applyRefusal(TestRunnerState& state, const std::string& workflowID);

// "Timed out after 30 seconds.", nothing after exit status 0, else "Exit code N" followed by
// ": " and the trimmed standard-error text when there is any.
std::optional<std::string> errorLine(const ScriptResult& result);

// One row of the results area below the query.
struct TestResultRow {
  enum class Kind { error, hint, item, step };
  Kind kind = Kind::hint;
  std::string title;     // error or hint text, item title ("Untitled" for none), step node name
  std::string subtitle;  // item subtitle, step message
  std::string argument;  // an item's non-empty arg
  bool dimmed = false;   // an item that is not valid
  bool operator==(const TestResultRow&) const = default;
};

// What the results area shows for the state and the inspected kind, top to bottom.
std::vector<TestResultRow> testResultRows(const TestRunnerState& state, const NodeKind& kind);

}  // namespace vesk
