/*
 * Folds the outcome of a test into the state and turns the state into rows. A test starts with
 * beginTest and ends with exactly one of the three apply functions, which clear isTesting and the
 * results of the other kinds. testResultRows then chooses its rows by which result is set, so
 * those resets decide what is shown.
 */
#include "workflow_editor/inspector/test_runner_state.hpp"

#include "foundation/data_folder.hpp"
#include "foundation/text.hpp"

namespace vesk {

bool beginTest(TestRunnerState& state) {
  if (state.isTesting) return false;
  state.isTesting = true;
  return true;
}

void applyScriptResult(TestRunnerState& state, const ScriptResult& result) {
  ScriptFilterOutput output = ScriptFilterOutput::parse(result.stdout);
  state.testLog.reset();
  // The items are taken whatever the exit code was, so a failing script can show its error line
  // and its items together.
  state.scriptItems = std::move(output.items);
  state.scriptError = errorLine(result);
  state.isTesting = false;
}

void applyRunLog(TestRunnerState& state, const WorkflowRunLog& log) {
  state.scriptItems.reset();
  state.scriptError.reset();
  state.testLog = log;
  state.isTesting = false;
}

void applyRefusal(TestRunnerState& state, const std::string& workflowID) {
  state.scriptItems.reset();
  state.testLog.reset();
  state.scriptError = Paths::unusableWorkflowIDMessage(workflowID);
  state.isTesting = false;
}

std::optional<std::string> errorLine(const ScriptResult& result) {
  // Checked before the exit code, so a time-out is never reported as an exit code. The cast makes
  // std::to_string give "30" and not "30.000000".
  if (result.timedOut) return "Timed out after " + std::to_string(static_cast<int>(kScriptTestTimeout)) + " seconds.";
  if (result.exitCode == 0) return std::nullopt;
  std::string line = "Exit code " + std::to_string(result.exitCode);
  const std::string stderrText = text::trimmedWhitespaceAndNewlines(result.stderrText());
  // Exit code 2 with "no input\n" on standard error gives "Exit code 2: no input"; blank error
  // text leaves just "Exit code 2".
  if (!stderrText.empty()) line += ": " + stderrText;
  return line;
}

namespace {

TestResultRow line(TestResultRow::Kind kind, std::string title, std::string subtitle = "") {
  return TestResultRow{kind, std::move(title), std::move(subtitle), "", false};
}

}  // namespace

std::vector<TestResultRow> testResultRows(const TestRunnerState& state, const NodeKind& kind) {
  using Kind = TestResultRow::Kind;
  std::vector<TestResultRow> rows;
  // The order of the branches matters: scriptError also accompanies script items, so it stands
  // alone only when neither items nor a log is set, as after a refusal. An empty list still counts
  // as a result and gives the "no items" hint, below the error row if there is one.
  if (state.scriptItems) {
    if (state.scriptError) rows.push_back(line(Kind::error, *state.scriptError));
    if (state.scriptItems->empty()) rows.push_back(line(Kind::hint, "The script returned no items."));
    for (const ScriptFilterItem& item : *state.scriptItems) {
      // An absent arg becomes "", which the view takes as a sign to leave out the "arg:" line.
      rows.push_back({Kind::item, item.title.empty() ? "Untitled" : item.title, item.subtitle, item.arg.value_or(""),
                      !item.valid});
    }
  } else if (state.testLog) {
    for (const auto& step : state.testLog->steps) rows.push_back(line(Kind::step, step.nodeName, step.message));
  } else if (state.scriptError) {
    rows.push_back(line(Kind::error, *state.scriptError));
  } else if (kind.as<NodeKind::ScriptFilter>()) {
    rows.push_back(line(Kind::hint,
                        "Runs the script with this query and shows the script-filter JSON it returns as "
                        "results."));
  } else {
    rows.push_back(line(Kind::hint, "Runs the workflow from this node with the query and lists each step."));
  }
  return rows;
}

}  // namespace vesk
