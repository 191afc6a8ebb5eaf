// The node inspector as a widget over the model: its rows per kind, writes that replace one
// field of the node as it stands, the recorder, the test runner's presence and deletion.
#include <QApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>

#include <gtest/gtest.h>

#include "app/workflow_editor/inspector/inspector_fixture.hpp"
#include "ui/buttons.hpp"
#include "ui/choice_menu.hpp"
#include "ui/token_label.hpp"
#include "workflow_editor/inspector/connections_section.hpp"
#include "workflow_editor/inspector/inspector_field.hpp"
#include "workflow_editor/inspector/kind_editor.hpp"
#include "workflow_editor/inspector/node_header.hpp"
#include "workflow_editor/inspector/script_editor.hpp"
#include "workflow_editor/inspector/test_runner_view.hpp"

namespace vesk::testing {
namespace {

// Helpers that reach the rows through the inspector's kind editor. Tests ask for a control again
// after a change of kind or operator, because the set of rows can differ by then and an old
// pointer may no longer belong to it.
class NodeInspectorTest : public InspectorTest {
 protected:
  // A field without a control, or with one of another type, gives null here. The failure is
  // recorded but does not stop the test, so a caller that uses the result straight away would
  // dereference null. Name the control type that the row really has.
  template <class Control>
  Control* control(NodeInspector& inspector, KindField field) {
    auto* found = dynamic_cast<Control*>(inspector.kindEditor()->control(field));
    EXPECT_TRUE(found);
    return found;
  }
  // The captions of the kind's rows, a help line by its text.
  std::vector<QString> captions(NodeInspector& inspector) {
    std::vector<QString> out;
    // A row is either a label itself, as the help line is, or a container whose first label is the
    // caption. A row without a label still adds an empty string, so positions in the result match
    // positions in the editor.
    for (QWidget* row : inspector.kindEditor()->rowWidgets()) {
      if (auto* label = dynamic_cast<TokenLabel*>(row)) out.push_back(label->text());
      else if (auto* label = row->findChild<TokenLabel*>()) out.push_back(label->text());
      else out.push_back("");
    }
    return out;
  }
  // Emits activated itself, as a user's choice would, since setting the index is a change made by
  // the program. A title that is not in the menu ends only this helper, and the calling test goes
  // on with a failure recorded. The events are processed so that rows rebuilt later are in place
  // on return.
  void pick(ChoiceMenu* menu, const QString& title) {
    const int index = menu->findText(title);
    ASSERT_GE(index, 0) << title.toStdString();
    menu->setCurrentIndex(index);
    emit menu->activated(index);
    QApplication::processEvents();
  }
};

// The node has no title of its own, so the title field stays empty and offers the workflow's name,
// "Time zones", as its placeholder. The label's placeholder is the kind's name instead.
TEST_F(NodeInspectorTest, AKeywordNodeShowsItsRowsWithTheWorkflowNameAsTitlePrompt) {
  store({NodeKind::Keyword{"tz", "", "", ArgumentRequirement::required}}, "w", "Time zones");
  auto inspector = nodeInspector("w", "n0");
  EXPECT_EQ(inspector->header()->title()->text(), "Keyword");
  EXPECT_EQ(inspector->header()->category()->text(), "Input");
  EXPECT_EQ(inspector->labelField()->lineEdit()->placeholderText(), "Keyword");
  EXPECT_EQ(captions(*inspector),
            (std::vector<QString>{"Keyword", "Title", "Subtitle", "Argument",
                                  "Type the keyword in the launcher. With an argument, what you type after the keyword "
                                  "becomes {query}."}));
  EXPECT_EQ(control<vesk::InspectorField>(*inspector, KindField::keyword)->lineEdit()->text(), "tz");
  EXPECT_EQ(control<vesk::InspectorField>(*inspector, KindField::title)->lineEdit()->placeholderText(), "Time zones");
  EXPECT_EQ(control<ChoiceMenu>(*inspector, KindField::argument)->currentText(), "Argument required");

  // The placeholder follows a rename; the label writes only the note.
  model().updateWorkflow("w", [](Workflow& w) { w.name = "Zones"; });
  EXPECT_EQ(control<vesk::InspectorField>(*inspector, KindField::title)->lineEdit()->placeholderText(), "Zones");
  // The label goes into the node's note. Comparing the whole kind afterwards shows that typing
  // there did not also write the title or another field of the keyword.
  QTest::keyClicks(inspector->labelField()->lineEdit(), "Zone");
  EXPECT_EQ(node("n0").note, "Zone");
  EXPECT_EQ(node("n0").kind, NodeKind(NodeKind::Keyword{"tz", "", "", ArgumentRequirement::required}));
}

// An edit must start from the node in the model, not from a copy taken when the inspector was
// built. The script is changed behind the inspector's back and then two other fields are edited; a
// stale copy would bring "echo $1" back with the first key.
TEST_F(NodeInspectorTest, AnEditKeepsAFieldThatChangedElsewhereAfterTheInspectorWasBuilt) {
  store({NodeKind::ScriptFilter{"k", "T", ScriptLanguage::zsh, "echo $1", ArgumentRequirement::optional}});
  auto inspector = nodeInspector("w", "n0");
  // The canvas, a reload or another control changes the script meanwhile.
  model().updateNode("w", "n0", [](WorkflowNode& n) { n.kind.as<NodeKind::ScriptFilter>()->script = "echo new"; });
  QLineEdit* keyword = control<vesk::InspectorField>(*inspector, KindField::keyword)->lineEdit();
  // Moves the cursor to the end without selecting, so the typed "x" turns "k" into "kx" rather
  // than replacing it.
  keyword->end(false);
  QTest::keyClicks(keyword, "x");
  pick(control<ChoiceMenu>(*inspector, KindField::language), "Python 3");
  EXPECT_EQ(node("n0").kind, NodeKind(NodeKind::ScriptFilter{"kx", "T", ScriptLanguage::python3, "echo new",
                                                             ArgumentRequirement::optional}));
  EXPECT_EQ(control<ScriptEditor>(*inspector, KindField::script)->toPlainText(), "echo new");

  // A node whose kind a reload replaced by another case gets the controls of its new case.
  model().updateNode("w", "n0", [](WorkflowNode& n) { n.kind = NodeKind::LargeType{"big"}; });
  // Lets queued work run before the new controls are looked up. Pointers to the old kind's
  // controls, such as keyword, must not be used from here on.
  QApplication::processEvents();
  EXPECT_EQ(inspector->kindEditor()->control(KindField::keyword), nullptr);
  EXPECT_EQ(control<vesk::InspectorField>(*inspector, KindField::text)->textEdit()->toPlainText(), "big");
  EXPECT_EQ(inspector->header()->title()->text(), "Large Type");
  EXPECT_FALSE(inspector->testRunner()->isVisible());
}

// Eighty lines are more than the editor may show at its greatest height of 420, so it has to
// scroll: the scroll bar's range must be above zero while the height stays between 200 and 420.
TEST_F(NodeInspectorTest, ScriptLanguageChangeKeepsTheScriptAndTheEditorStaysWithinItsHeight) {
  std::string longScript;
  for (int i = 0; i < 80; ++i) longScript += "echo line " + std::to_string(i) + "\n";
  store({NodeKind::RunScript{ScriptLanguage::zsh, longScript}});
  auto inspector = nodeInspector("w", "n0");
  pick(control<ChoiceMenu>(*inspector, KindField::language), "Python 3");
  EXPECT_EQ(node("n0").kind, NodeKind(NodeKind::RunScript{ScriptLanguage::python3, longScript}));
  auto* editor = control<ScriptEditor>(*inspector, KindField::script);
  EXPECT_LE(editor->height(), 420);
  EXPECT_GE(editor->height(), 200);
  EXPECT_GT(editor->verticalScrollBar()->maximum(), 0);
  EXPECT_EQ(editor->palette().color(QPalette::Base), QColor(28, 28, 31));
  EXPECT_EQ(editor->palette().color(QPalette::Text), QColor(230, 230, 230));
  // The "#" lands in front of the whole script, so the cursor is still at the start after the
  // language change, and a single key writes the full text back with nothing cut off.
  QTest::keyClicks(editor, "#");
  EXPECT_EQ(node("n0").kind.as<NodeKind::RunScript>()->script, "#" + longScript);
}

// Hiding the row must not clear its value. The node keeps "abc" while the operator is "is empty",
// and that is what the field shows once "contains" brings it back.
TEST_F(NodeInspectorTest, IsEmptyHidesCompareToAndContainsBringsItBack) {
  store({NodeKind::Condition{"{query}", ConditionOperator::contains, "abc"}});
  auto inspector = nodeInspector("w", "n0");
  pick(control<ChoiceMenu>(*inspector, KindField::op), "is empty");
  EXPECT_EQ(inspector->kindEditor()->control(KindField::compareTo), nullptr);
  EXPECT_EQ(node("n0").kind, NodeKind(NodeKind::Condition{"{query}", ConditionOperator::isEmpty, "abc"}));
  pick(control<ChoiceMenu>(*inspector, KindField::op), "contains");
  EXPECT_EQ(control<vesk::InspectorField>(*inspector, KindField::compareTo)->lineEdit()->text(), "abc");
}

TEST_F(NodeInspectorTest, RemovingAHotkeysShortcutKeepsItsInput) {
  store({NodeKind::Hotkey{KeyCombo{40, KeyCombo::Modifiers::command}, HotkeyInput::clipboard}});
  auto inspector = nodeInspector("w", "n0");
  // This pointer is used again after the click, so the recorder has to survive its own edit:
  // clearing the shortcut updates the control in place rather than building a new one.
  auto* recorder = control<ShortcutRecorder>(*inspector, KindField::combo);
  ASSERT_TRUE(recorder->clearButton()->isVisible());
  recorder->clearButton()->click();
  QApplication::processEvents();
  EXPECT_EQ(node("n0").kind, NodeKind(NodeKind::Hotkey{std::nullopt, HotkeyInput::clipboard}));
  EXPECT_EQ(recorder->recordButton()->text(), "Record Shortcut");
}

// An empty name is shown as "Name" in the help line. The typed text is then used as it stands,
// with its inner space, so "a b" gives {var:a b}.
TEST_F(NodeInspectorTest, SetVariableHelpFollowsTheNameAsTyped) {
  store({NodeKind::SetVariable{"", ""}});
  auto inspector = nodeInspector("w", "n0");
  auto* name = control<vesk::InspectorField>(*inspector, KindField::name)->lineEdit();
  EXPECT_EQ(captions(*inspector).back(), "Later nodes can use {var:Name}.");
  name->setFocus();
  QTest::keyClicks(name, "a b");
  EXPECT_EQ(captions(*inspector).back(), "Later nodes can use {var:a b}.");
  // The same field object must still be there after three keys. Rebuilding the rows to refresh the
  // help line would take the focus and the cursor away in the middle of a word.
  EXPECT_EQ(control<vesk::InspectorField>(*inspector, KindField::name)->lineEdit(), name);  // kept while typing
}

TEST_F(NodeInspectorTest, TheTestRunnerStandsOnlyUnderTheFourInputKinds) {
  store(NodeKind::defaults());
  for (std::size_t i = 0; i < NodeKind::defaults().size(); ++i) {
    // The nodes are named by their position in the stored list, so index i gives both the node id
    // and the default kind to compare it with.
    auto inspector = nodeInspector("w", "n" + std::to_string(i));
    const NodeKind& kind = NodeKind::defaults()[i];
    EXPECT_EQ(inspector->testRunner()->isVisible(), kind.category() == NodeKind::Category::input) << kind.caseName();
  }
}

// The inspector only reports the wish to delete; whoever supplied the callback has to change the
// model. The callback here just counts, so any difference in the workflows would come from the
// inspector itself.
TEST_F(NodeInspectorTest, DeleteNodeCallsTheActionOnceAndChangesNothingItself) {
  store({NodeKind::LargeType{"x"}});
  int deletes = 0;
  auto inspector = nodeInspector("w", "n0", [&] { ++deletes; });
  EXPECT_EQ(inspector->deleteButton()->text(), "Delete Node");
  EXPECT_EQ(inspector->deleteButton()->shownColour(), SettingsTokens::danger());
  // A copy, not a reference, so that the comparison after the click is with the earlier value.
  const auto before = model().workflows.get();
  QTest::mouseClick(inspector->deleteButton(), Qt::LeftButton);
  EXPECT_EQ(deletes, 1);
  EXPECT_EQ(model().workflows.get(), before);
}

}  // namespace
}  // namespace vesk::testing
