// The test runner's state after real bash scripts, run-from-node logs and refusals, and the
// rows its results area shows.
#include <gtest/gtest.h>

#include "workflow_editor/inspector/test_runner_state.hpp"
#include "workflows/script_runner.hpp"

namespace vesk {
namespace {

using Kind = TestResultRow::Kind;

// Builds an expected row; what is left out is empty and not dimmed, so each expectation names only
// what matters to it.
TestResultRow row(Kind kind, std::string title, std::string subtitle = {}, std::string argument = {},
                  bool dimmed = false) {
  return {kind, std::move(title), std::move(subtitle), std::move(argument), dimmed};
}

// Runs the script as a real process and returns its result directly, so the state functions can be
// tested without an event loop.
ScriptResult bash(const std::string& script) {
  return ProcessScriptRunner{}.run(ScriptLanguage::bash, script, "", {}, kScriptTestTimeout);
}

// The error line comes from the exit code and stderr, the items from stdout, and one script can
// give both. In the first case exit code 2 with "err" makes the error row, while "hi" is not JSON
// and becomes the subtitle of a dimmed item.
TEST(TestRunnerState, ScriptResultsGiveTheErrorLineAndItemRows) {
  struct Case {
    std::string script;
    std::vector<TestResultRow> rows;
  };
  // In the third case stderr holds only blanks, so the error line ends after the code without a
  // colon, and the empty stdout reads "No output". In the last, an empty title shows as "Untitled"
  // and empty fields stay empty.
  const Case cases[] = {
      {"echo hi; echo err >&2; exit 2",
       {row(Kind::error, "Exit code 2: err"), row(Kind::item, "Script filter returned invalid JSON", "hi", "", true)}},
      {"echo '{\"items\":[]}'", {row(Kind::hint, "The script returned no items.")}},
      {"printf '  \\n' >&2; exit 3",
       {row(Kind::error, "Exit code 3"),
        row(Kind::item, "Script filter returned invalid JSON", "No output", "", true)}},
      {"echo '{\"items\":[{\"title\":\"\",\"arg\":\"\"},{\"title\":\"A\",\"subtitle\":\"s\",\"arg\":\"x\"}]}'",
       {row(Kind::item, "Untitled"), row(Kind::item, "A", "s", "x")}},
  };
  for (const Case& c : cases) {
    TestRunnerState state;
    ASSERT_TRUE(beginTest(state));
    applyScriptResult(state, bash(c.script));
    EXPECT_FALSE(state.isTesting);
    EXPECT_EQ(testResultRows(state, NodeKind::ScriptFilter{}), c.rows) << c.script;
  }
}

// A timeout comes first, even with exit code 0. Otherwise code 0 gives no error line, whatever
// stderr says.
TEST(TestRunnerState, ErrorLines) {
  EXPECT_EQ(errorLine(ScriptResult{"", "boom", 0, true}), "Timed out after 30 seconds.");
  EXPECT_EQ(errorLine(ScriptResult{"", "ignored", 0, false}), std::nullopt);
  EXPECT_EQ(errorLine(ScriptResult{"", "Could not run /bin/x: No such file", -1, false}),
            "Exit code -1: Could not run /bin/x: No such file");
  // The line feeds and blanks around the text are trimmed, and the byte FF, which is not valid
  // UTF-8, becomes the replacement character.
  EXPECT_EQ(errorLine(ScriptResult{"", "\n bad \xFF\n", 1, false}), "Exit code 1: bad \uFFFD");
}

// A test that has begun blocks the next one until a result is applied; only then does beginTest
// return true again.
TEST(TestRunnerState, OneTestAtATimeAndEachResultReplacesTheOther) {
  TestRunnerState state;
  EXPECT_EQ(testResultRows(state, NodeKind::Keyword{}),
            (std::vector<TestResultRow>{
                row(Kind::hint, "Runs the workflow from this node with the query and lists each step.")}));
  EXPECT_EQ(testResultRows(state, NodeKind::ScriptFilter{})[0].kind, Kind::hint);
  ASSERT_TRUE(beginTest(state));
  EXPECT_FALSE(beginTest(state));

  // Leaves an error behind on purpose, so the checks after the run log show that applying a log
  // clears the script's fields.
  applyScriptResult(state, ScriptResult{"", "oops", 1, false});
  const WorkflowRunLog log{{{"k", "Keyword", "q", "Started"}, {"n", "Post Notification", "q", "Posted"}}, "q"};
  ASSERT_TRUE(beginTest(state));
  applyRunLog(state, log);
  EXPECT_EQ(state.scriptItems, std::nullopt);
  EXPECT_EQ(state.scriptError, std::nullopt);
  EXPECT_EQ(testResultRows(state, NodeKind::Keyword{}),
            (std::vector<TestResultRow>{row(Kind::step, "Keyword", "Started"),
                                        row(Kind::step, "Post Notification", "Posted")}));

  // A refusal needs no beginTest before it. It takes the place of the log's two steps, and the
  // script result after it leaves no trace of either.
  applyRefusal(state, "../x");
  EXPECT_EQ(
      testResultRows(state, NodeKind::Keyword{}),
      (std::vector<TestResultRow>{row(Kind::error, "The workflow id \"../x\" cannot be used as a folder name.")}));
  applyScriptResult(state, ScriptResult{"{\"items\":[]}", "", 0, false});
  EXPECT_EQ(state.testLog, std::nullopt);
  EXPECT_EQ(testResultRows(state, NodeKind::ScriptFilter{}),
            (std::vector<TestResultRow>{row(Kind::hint, "The script returned no items.")}));
}

}  // namespace
}  // namespace vesk
