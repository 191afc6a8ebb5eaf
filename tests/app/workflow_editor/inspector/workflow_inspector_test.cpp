// The workflow settings inspector over the model, and the side panel switching between it and
// the node inspector.
#include <QApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>

#include <gtest/gtest.h>

#include "app/workflow_editor/inspector/inspector_fixture.hpp"
#include "support/file_bytes.hpp"
#include "ui/buttons.hpp"
#include "ui/vesk_switch.hpp"
#include "workflow_editor/canvas/workflow_editor_view.hpp"
#include "workflow_editor/inspector/inspector_field.hpp"
#include "workflow_editor/pane/validation_status.hpp"

namespace vesk::testing {
namespace {

// Adds typing over several lines, so each key passes through the editor and half-typed lines reach
// the model's handling on the way.
class WorkflowInspector : public InspectorTest {
 protected:
  // Types `text` key by key, a line feed as Return.
  void type(QWidget* widget, const QString& text) {
    // Splitting gives at least one piece, and Return is pressed before each piece but the first,
    // so a line feed at the end of the text is typed too.
    const QStringList lines = text.split('\n');
    for (qsizetype i = 0; i < lines.size(); ++i) {
      if (i > 0) QTest::keyClick(widget, Qt::Key_Return);
      QTest::keyClicks(widget, lines[i]);
    }
  }
};

// The text is formatted from the map only when it is first shown. After that the typed text rules:
// it replaces the whole map, so zeta and Alpha are gone, yet the editor itself is not rewritten.
// Formatting it back from the map would drop lines such as "=x" while they are still being typed.
TEST_F(WorkflowInspector, VariablesShowSortedAndTypingReplacesThemLineByLine) {
  store({NodeKind::Keyword{}});
  model().updateWorkflow("w", [](Workflow& w) { w.variables = {{"zeta", "1"}, {"Alpha", "2"}}; });
  auto inspector = workflowInspector("w");
  QPlainTextEdit* editor = inspector->variablesEditor();
  EXPECT_EQ(editor->toPlainText(), "Alpha=2\nzeta=1");

  editor->selectAll();
  type(editor, "  name= v\n=x\n  =y\na=1\na=2\nk=a=b");
  EXPECT_EQ(model().workflows.get()[0].variables,
            (std::map<std::string, std::string>{{"name", " v"}, {"a", "2"}, {"k", "a=b"}}));
  EXPECT_EQ(editor->toPlainText(), "  name= v\n=x\n  =y\na=1\na=2\nk=a=b");  // left as typed
  editor->selectAll();
  QTest::keyClick(editor, Qt::Key_Delete);
  EXPECT_TRUE(model().workflows.get()[0].variables.empty());
}

// The name " lead" starts with a blank, which reading the text back would trim to "lead". Merely
// opening the inspector must therefore write nothing, or the variable would be renamed.
TEST_F(WorkflowInspector, OpeningLeavesVariablesTheTextCannotShowAsTheyAre) {
  store({NodeKind::Keyword{}});
  model().updateWorkflow("w", [](Workflow& w) { w.variables = {{" lead", "1"}}; });
  model().saveAll();
  const std::string before = contents(file("workflows.json"));
  {
    auto inspector = workflowInspector("w");
    EXPECT_EQ(inspector->variablesEditor()->toPlainText(), " lead=1");
    // Lets delayed work come due while the inspector is open. The block then ends and destroys it
    // before the second save, so a write on closing would change the file as well.
    scheduler_.advance(2s);
  }
  model().saveAll();
  EXPECT_EQ(contents(file("workflows.json")), before);
}

// While the review is pending the switch is disabled and a click leaves the workflow off.
// Approving it both unlocks the switch and turns the workflow on, and the open inspector follows
// without being built again.
TEST_F(WorkflowInspector, NameDescriptionAndTheSwitchWriteThroughAndPendingLocksTheSwitch) {
  store({NodeKind::Keyword{}});
  model().updateWorkflow("w", [](Workflow& w) {
    w.pendingReview = true;
    w.isEnabled = false;
  });
  auto inspector = workflowInspector("w");
  EXPECT_FALSE(inspector->enabledSwitch()->isEnabled());
  QTest::mouseClick(inspector->enabledSwitch(), Qt::LeftButton);
  EXPECT_FALSE(model().workflows.get()[0].isEnabled);

  model().approveWorkflow("w");
  EXPECT_TRUE(inspector->enabledSwitch()->isEnabled());
  EXPECT_TRUE(inspector->enabledSwitch()->isChecked());
  inspector->enabledSwitch()->click();
  EXPECT_FALSE(model().workflows.get()[0].isEnabled);

  // Clearing the name is written through as an empty string; the field does not hold it back or
  // put the old name in its place.
  inspector->nameField()->lineEdit()->selectAll();
  QTest::keyClick(inspector->nameField()->lineEdit(), Qt::Key_Backspace);
  EXPECT_EQ(model().workflows.get()[0].name, "");
  QTest::keyClicks(inspector->descriptionField()->textEdit(), "Does");
  EXPECT_EQ(model().workflows.get()[0].summary, "Does");
}

// A Large Type node alone has nothing that could start it. Adding a keyword and connecting it to
// n0 settles the issue, and the open inspector must then hide the section and empty its texts.
TEST_F(WorkflowInspector, IssuesShowOnlyWhenValidationFindsSome) {
  store({NodeKind::LargeType{"x"}});
  auto inspector = workflowInspector("w");
  EXPECT_TRUE(inspector->issues()->isVisible());
  EXPECT_EQ(inspector->issueTexts(),
            (std::vector<QString>{"Add a Keyword, Hotkey or Filter so the workflow can be started."}));

  model().updateWorkflow("w", [](Workflow& w) {
    w.nodes.push_back({"k", {}, NodeKind::Keyword{"big", "", "", ArgumentRequirement::optional}, ""});
    w.connect("k", "out", "n0", ConnectionModifier::none);
  });
  // Checks the validation itself first, so that a failure on the next lines points to the
  // inspector and not to a workflow that still has problems.
  ASSERT_TRUE(workflowProblems(model(), model().workflows.get()[0]).empty());
  EXPECT_FALSE(inspector->issues()->isVisible());
  EXPECT_TRUE(inspector->issueTexts().empty());
}

// The workflow stays the same throughout; only the settings and the refused hotkeys change. The
// issues must therefore follow those two values as well as the workflow.
TEST_F(WorkflowInspector, IssuesFollowTheLaunchersShortcutAndTheRefusedHotkeys) {
  store({NodeKind::Hotkey{KeyCombo::defaultHotkey, HotkeyInput::none}, NodeKind::LargeType{"x"}}, "w", "W",
        {{"c", "n0", "out", "n1", ConnectionModifier::none}});
  auto inspector = workflowInspector("w");
  EXPECT_EQ(inspector->issueTexts(), (std::vector<QString>{"Hotkey Ctrl+Space is the launcher's own shortcut."}));

  AppSettings settings = model().settings.get();
  // Moves the launcher to another combination, so the workflow's Ctrl+Space no longer clashes with
  // it and the list becomes empty.
  settings.hotkey = KeyCombo{KeyCode::space, KeyCombo::Modifiers::option};
  model().settings.set(settings);
  EXPECT_FALSE(inspector->issues()->isVisible());

  // The refusal is put into the model by hand, so the test does not depend on which shortcuts
  // other programs hold. It names the workflow, the node and the combination it concerns.
  model().refusedWorkflowHotkeys.set({{"w", "n0", KeyCombo::defaultHotkey, std::nullopt}});
  EXPECT_EQ(inspector->issueTexts(),
            (std::vector<QString>{"Hotkey Ctrl+Space does not work: another program uses it."}));
}

// With no node selected the panel holds the workflow's settings. Deleting through the node
// inspector has to remove n1 together with the connection that ends there, clear the selection and
// bring the settings back.
TEST_F(WorkflowInspector, ThePanelShowsTheWorkflowWithoutANodeAndAfterDeleteNode) {
  store({NodeKind::Keyword{}, NodeKind::LargeType{}}, "w", "W", {{"c", "n0", "out", "n1", ConnectionModifier::none}});
  // The editor writes to this variable too: deleting the node resets it. It is declared before the
  // editor so that it outlives it.
  std::optional<std::string> selected;
  WorkflowEditorView editor(model(), "w", selected, symbols_, inspectorFactory(services()));
  editor.resize(900, 900);
  editor.show();
  QApplication::processEvents();
  EXPECT_TRUE(dynamic_cast<WorkflowSettingsInspector*>(editor.inspector()));

  selected = "n1";
  editor.selectionChanged();
  auto* inspector = dynamic_cast<NodeInspector*>(editor.inspector());
  ASSERT_TRUE(inspector);
  QTest::mouseClick(inspector->deleteButton(), Qt::LeftButton);
  QApplication::processEvents();
  EXPECT_EQ(model().workflows.get()[0].nodes.size(), 1u);
  EXPECT_TRUE(model().workflows.get()[0].connections.empty());
  EXPECT_EQ(selected, std::nullopt);
  // The panel's widget is asked for again, because the pointer to the node inspector may be
  // dangling once its node is deleted.
  EXPECT_TRUE(dynamic_cast<WorkflowSettingsInspector*>(editor.inspector()));
}

}  // namespace
}  // namespace vesk::testing
