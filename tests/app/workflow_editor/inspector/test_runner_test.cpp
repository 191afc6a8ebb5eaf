// The node inspector's test runner with real bash scripts and real runs through the
// executor; results that come back for an inspector that is gone are dropped.
#include <QApplication>
#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

#include "app/workflow_editor/inspector/inspector_fixture.hpp"
#include "support/event_loop.hpp"
#include "workflow_editor/canvas/workflow_editor_view.hpp"
#include "workflow_editor/inspector/test_runner_view.hpp"

namespace vesk::testing {
namespace {

// A script filter with an optional argument, so the tests can run it with a query or without one.
NodeKind bashFilter(const std::string& script) {
  return NodeKind::ScriptFilter{"f", "", ScriptLanguage::bash, script, ArgumentRequirement::optional};
}

// Drives the runner as a user would, by keyboard, with real processes behind it, so results arrive
// only while the event loop runs.
class TestRunner : public InspectorTest {
 protected:
  // Types the query, presses Return and waits for the result.
  std::vector<QString> test(NodeInspector& inspector, const QString& query) {
    TestRunnerView* runner = inspector.testRunner();
    // Selecting first makes the typed query replace the earlier one. An empty query types nothing
    // and so would leave older text in place; use it only with a fresh field.
    runner->queryField()->selectAll();
    QTest::keyClicks(runner->queryField(), query);
    QTest::keyClick(runner->queryField(), Qt::Key_Return);
    // A test that never finishes is recorded as a failure after ten seconds, and the rows shown at
    // that moment are still returned.
    EXPECT_TRUE(runUntil([&] { return !runner->state().isTesting; }, 10'000));
    QApplication::processEvents();
    return runner->resultTexts();
  }
};

// The same script cases as for the bare state, now through the widget. Each case gets a new
// inspector, so the hint is what shows before the first run.
TEST_F(TestRunner, AScriptFilterTestListsItsItemsUnderTheErrorLine) {
  store({bashFilter("echo hi; echo err >&2; exit 2"), bashFilter("echo '{\"items\":[]}'"),
         bashFilter("printf '  \\n' >&2; exit 3"),
         bashFilter("printf '{\"items\":[{\"title\":\"%s\",\"arg\":\"%s\"}]}' \"$1\" \"$vesk_query$greeting\"")});
  // Set before the inspectors are built. The last script prints its first argument as the title
  // and joins $vesk_query and $greeting for the argument, so "a b" and "!" come back as "a b!".
  // That shows the query arriving both ways and the workflow's variables reaching the script.
  model().updateWorkflow("w", [](Workflow& w) { w.variables = {{"greeting", "!"}}; });
  struct Case {
    std::string node;
    std::vector<QString> rows;
  };
  const Case cases[] = {
      {"n0", {"Exit code 2: err", "Script filter returned invalid JSON\nhi"}},
      {"n1", {"The script returned no items."}},
      {"n2", {"Exit code 3", "Script filter returned invalid JSON\nNo output"}},
      {"n3", {"a b\narg: a b!"}},
  };
  for (const Case& c : cases) {
    auto inspector = nodeInspector("w", c.node);
    EXPECT_EQ(inspector->testRunner()->resultTexts(),
              (std::vector<QString>{"Runs the script with this query and shows the script-filter JSON it returns as "
                                    "results."}));
    EXPECT_EQ(test(*inspector, "a b"), c.rows) << c.node;
  }
}

// The script holds itself open until a file named release appears, so the test is surely still
// running when the extra presses come. Each start adds a line to runs, which makes a second start
// visible even if its result were dropped.
TEST_F(TestRunner, WhileATestRunsReturnAndTheButtonDoNothing) {
  store(
      {bashFilter("echo run >> runs; while [ ! -e release ]; do sleep 0.02; done; "
                  "echo '{\"items\":[{\"title\":\"done\"}]}'")});
  auto inspector = nodeInspector("w", "n0");
  TestRunnerView* runner = inspector->testRunner();
  runner->runTest();
  EXPECT_TRUE(runner->state().isTesting);
  EXPECT_FALSE(runner->testButton()->isEnabled());
  EXPECT_EQ(runner->testButton()->accessibleName(), QString::fromUtf8("Running\u2026"));
  // Return and a direct call are tried separately, because a disabled button alone would stop
  // neither of them.
  QTest::keyClick(runner->queryField(), Qt::Key_Return);
  runner->runTest();
  // Lets the script end. This must come after the extra presses, or they could start a new test
  // and add a second line to runs.
  put(folder() / "Workflows" / "w" / "release", "");  // scripts start in the workflow's folder
  ASSERT_TRUE(runUntil([&] { return !runner->state().isTesting; }, 10'000));
  QApplication::processEvents();
  EXPECT_EQ(runner->resultTexts(), (std::vector<QString>{"done"}));
  EXPECT_EQ(contents(folder() / "Workflows" / "w" / "runs"), "run\n");  // one run for three presses
  EXPECT_TRUE(runner->testButton()->isEnabled());
  EXPECT_EQ(runner->testButton()->accessibleName(), "Test");
}

// This run is no dry run: the notification is really posted, with {query} filled in, so
// "[{query}]" becomes "[one]". The connection from n0 to n1 is what brings the second step into
// the list.
TEST_F(TestRunner, AKeywordNodesRunListsItsStepsAndActsForReal) {
  store({NodeKind::Keyword{"k", "", "", ArgumentRequirement::optional}, NodeKind::Notification{"Test", "[{query}]"}},
        "w", "W", {{"c", "n0", "out", "n1", ConnectionModifier::none}});
  auto inspector = nodeInspector("w", "n0");
  EXPECT_EQ(inspector->testRunner()->resultTexts(),
            (std::vector<QString>{"Runs the workflow from this node with the query and lists each step."}));
  const auto rows = test(*inspector, "one");
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0], "Keyword\nStarted");
  EXPECT_TRUE(rows[1].startsWith("Post Notification\n")) << rows[1].toStdString();
  // Waits on its own, since the steps being listed does not by itself show that the notification
  // has been posted.
  ASSERT_TRUE(runUntil([&] { return notifications.posted().size() == 1; }, 5'000));
  EXPECT_EQ(notifications.posted()[0], std::make_pair(std::string("Test"), std::string("[one]")));
  // Four rows here would mean that the second run was added to the first.
  EXPECT_EQ(test(*inspector, "two").size(), 2u);  // replaced, not added
}

// As a folder name, "../x" would lead from Workflows up to a folder x beside it. Both kinds of
// test, the script and the run from a node, must give the refusal instead of starting.
TEST_F(TestRunner, AWorkflowIDThatCannotNameAFolderIsNotTested) {
  store({bashFilter("touch ran"), NodeKind::Keyword{}}, "../x");
  for (const char* node : {"n0", "n1"}) {
    auto inspector = nodeInspector("../x", node);
    EXPECT_EQ(test(*inspector, ""),
              (std::vector<QString>{"The workflow id \"../x\" cannot be used as a folder name."}));
  }
  // Gives a script that was started by mistake time to leave its mark before the two paths are
  // checked. The first is where the id would lead, the second is what touch would create in the
  // app's folder.
  runFor(200);
  EXPECT_FALSE(std::filesystem::exists(folder() / "x"));
  EXPECT_FALSE(std::filesystem::exists(folder() / "ran"));
}

// The script answers after 0.3 seconds, when the selection has already moved to n1. Its result
// belongs to the first inspector and must not turn up in the second.
TEST_F(TestRunner, SelectingAnotherNodeDuringATestShowsNothingOfItsResult) {
  store({bashFilter("sleep 0.3; echo '{\"items\":[{\"title\":\"late\"}]}'"), bashFilter("true")});
  std::optional<std::string> selected = "n0";
  WorkflowEditorView editor(model(), "w", selected, symbols_, inspectorFactory(services()));
  editor.resize(900, 900);
  editor.show();
  QApplication::processEvents();
  auto* first = dynamic_cast<NodeInspector*>(editor.inspector());
  ASSERT_TRUE(first);
  first->testRunner()->runTest();
  // The editor takes a changed selection only when selectionChanged is called, so the value is set
  // first. After that call the first inspector may be gone, and its pointer is not used again.
  selected = "n1";
  editor.selectionChanged();
  auto* second = dynamic_cast<NodeInspector*>(editor.inspector());
  ASSERT_TRUE(second);
  // Waits well past the 0.3 seconds, so the late result has come back before the second runner's
  // state is compared with an untouched one.
  runFor(800);
  EXPECT_FALSE(second->testRunner()->state().isTesting);
  EXPECT_EQ(second->testRunner()->state(), TestRunnerState{});
  EXPECT_EQ(second->testRunner()->queryField()->text(), "");
}

}  // namespace
}  // namespace vesk::testing
