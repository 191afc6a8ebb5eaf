// The rows a node kind shows in the inspector and the in-place field writes behind them.
#include <gtest/gtest.h>

#include "workflow_editor/inspector/kind_rows.hpp"

namespace vesk {
namespace {

using Control = KindRow::Control;

// Checks the description of a node's form, a list of rows computed from its kind, and the
// functions that change a kind's fields in place. Rows are compared by caption and position, so
// their order is part of what is tested. Writes name a node by id and also pass the index of the
// kind the control was made for, and they are refused when either no longer matches. Help rows are
// reduced to the word "help" here, so that their long texts are checked only where they matter.
std::vector<std::string> captions(const std::vector<KindRow>& rows) {
  std::vector<std::string> out;
  for (const auto& row : rows) out.push_back(row.control == Control::help ? "help" : row.caption);
  return out;
}

TEST(NodeInspectorRows, EachKindListsItsRowsInOrder) {
  struct Case {
    NodeKind kind;
    std::vector<std::string> captions;
  };
  const Case cases[] = {
      {NodeKind::Keyword{}, {"Keyword", "Title", "Subtitle", "Argument", "help"}},
      {NodeKind::Hotkey{}, {"Shortcut", "Input", "help"}},
      {NodeKind::ScriptFilter{}, {"Keyword", "Title", "Language", "Argument", "Script \u00B7 the query is $1", "help"}},
      {NodeKind::ListFilter{}, {"Keyword", "Title", "Items"}},
      {NodeKind::OpenFile{}, {"File", "Open with (application)"}},
      {NodeKind::RunScript{}, {"Language", "Script \u00B7 the query is $1", "help"}},
      {NodeKind::CopyToClipboard{}, {"Text", "Paste into the active window"}},
      {NodeKind::Notification{}, {"Title", "Message"}},
      {NodeKind::SetVariable{}, {"Name", "Value", "help"}},
  };
  // The case name in the failure message tells which entry of the table went wrong.
  for (const Case& c : cases) EXPECT_EQ(captions(kindRows(c.kind, "W")), c.captions) << c.kind.caseName();
}

TEST(NodeInspectorRows, AKeywordsTitleTakesTheWorkflowNameAsPlaceholderAndFiltersNone) {
  const auto keyword = kindRows(NodeKind::Keyword{}, "Time zones");
  EXPECT_TRUE(keyword[0].monospaced);
  EXPECT_EQ(keyword[1].placeholder, "Time zones");
  EXPECT_EQ(keyword[3].control, Control::picker);
  EXPECT_EQ(keyword[4].caption,
            "Type the keyword in the launcher. With an argument, what you type after the keyword becomes {query}.");
  // A filter's title gets no placeholder at all, even though a workflow name was passed in.
  EXPECT_EQ(kindRows(NodeKind::ScriptFilter{}, "Time zones")[1].placeholder, std::nullopt);
  EXPECT_EQ(kindRows(NodeKind::ListFilter{}, "Time zones")[1].placeholder, std::nullopt);
  const auto url = kindRows(NodeKind::OpenURL{}, "")[0];
  EXPECT_TRUE(url.monospaced && url.multiline);
}

TEST(NodeInspectorRows, MacOnlyLanguagesAreOfferedOnlyToANodeHoldingOneAndSayWhyItCannotRun) {
  // A row's choices are indexes into the full list of titles, not positions in the menu. Ruby is
  // fourth in the menu of a bash node but fifth for an AppleScript node, so a menu position must
  // be mapped through choices before it is written.
  const auto offeredTitles = [](const KindRow& row) {
    std::vector<std::string> out;
    for (std::size_t index : row.choices) out.push_back(choiceTitles(KindField::language)[index]);
    return out;
  };
  using Titles = std::vector<std::string>;
  struct Case {
    NodeKind kind;
    // Where the Language row is expected: first for a script to run, but third for a script
    // filter, after Keyword and Title.
    std::size_t languageRow;
    Titles offered;
    std::optional<std::string> reason;
  };
  const Case cases[] = {
      {NodeKind::RunScript{ScriptLanguage::bash, "x"}, 0, {"zsh", "bash", "Python 3", "Ruby", "Perl"}, std::nullopt},
      {NodeKind::ScriptFilter{"k", "t", ScriptLanguage::python3, "x", ArgumentRequirement::optional},
       2,
       {"zsh", "bash", "Python 3", "Ruby", "Perl"},
       std::nullopt},
      {NodeKind::RunScript{ScriptLanguage::appleScript, "x"},
       0,
       {"zsh", "bash", "Python 3", "AppleScript", "Ruby", "Perl"},
       "AppleScript scripts run only on macOS, so this script cannot run here. Choose another language and rewrite "
       "it."},
      {NodeKind::ScriptFilter{"k", "t", ScriptLanguage::javaScript, "x", ArgumentRequirement::optional},
       2,
       {"zsh", "bash", "Python 3", "JavaScript (JXA)", "Ruby", "Perl"},
       "JavaScript (JXA) scripts run only on macOS, so this script cannot run here. Choose another language and "
       "rewrite it."},
  };
  for (const Case& c : cases) {
    const auto rows = kindRows(c.kind, "");
    // An assertion that ends the test, since the checks below would otherwise judge the wrong row.
    ASSERT_EQ(rows[c.languageRow].caption, "Language");
    EXPECT_EQ(offeredTitles(rows[c.languageRow]), c.offered);
    // The reason, when there is one, is a help row directly after Language. For a language that
    // can run here, the next row is an ordinary control such as Script or Argument, which counts
    // as no reason.
    const KindRow& next = rows[c.languageRow + 1];
    EXPECT_EQ(next.control == Control::help ? std::optional(next.caption) : std::nullopt, c.reason);
  }
  // Other pickers offer every option.
  EXPECT_EQ(kindRows(NodeKind::Keyword{}, "")[3].choices, (std::vector<std::size_t>{0, 1, 2}));
}

TEST(NodeInspectorRows, CompareToFollowsWhetherTheTestNeedsAnOperand) {
  // Goes through all operators, so one added later is expected to show "Compare to" unless it is
  // listed here as an exception.
  for (auto op : allCases<ConditionOperator>()) {
    const auto rows = captions(kindRows(NodeKind::Condition{"{query}", op, "x"}, ""));
    const bool shown = std::find(rows.begin(), rows.end(), "Compare to") != rows.end();
    EXPECT_EQ(shown, op != ConditionOperator::isEmpty && op != ConditionOperator::isNotEmpty) << rawValue(op);
  }
}

TEST(NodeInspectorRows, HeaderAndHelpTexts) {
  EXPECT_EQ(categoryLabel(NodeKind::Category::input), "Input");
  EXPECT_EQ(categoryLabel(NodeKind::Category::action), "Action");
  EXPECT_EQ(categoryLabel(NodeKind::Category::utility), "Utility");
  // An empty name falls back to the word Name, so the hint still reads as an example.
  EXPECT_EQ(setVariableHelp(""), "Later nodes can use {var:Name}.");
  // The name goes in as typed: its leading space is not trimmed and its braces are not escaped.
  EXPECT_EQ(setVariableHelp(" {a b}"), "Later nodes can use {var: {a b}}.");
  EXPECT_EQ(kindRows(NodeKind::SetVariable{"city", ""}, "").back().caption, "Later nodes can use {var:city}.");
  const std::string filterHelp = kindRows(NodeKind::ScriptFilter{}, "").back().caption;
  EXPECT_TRUE(filterHelp.starts_with("Runs as you type. "));
  EXPECT_NE(filterHelp.find("{\"items\": [{\"title\": \"\u2026\", \"subtitle\": \"\u2026\", \"arg\": \"\u2026\"}]}"),
            std::string::npos);
  EXPECT_TRUE(filterHelp.ends_with(" The chosen item's arg becomes {query}."));
}

TEST(NodeInspectorFields, AFieldWriteReplacesOnlyThatFieldOfTheCurrentKind) {
  std::vector<WorkflowNode> nodes{{"n", {}, NodeKind::RunScript{ScriptLanguage::zsh, "echo $1"}, ""}};
  // The variant's index stands for the kind. It is taken while the node still holds a script and
  // used again further down as an outdated value.
  const std::size_t runScript = nodes[0].kind.payload.index();
  // zsh → Python 3 keeps the script.
  EXPECT_TRUE(editKind(nodes, "n", runScript, [](NodeKind& kind) { setChoice(kind, KindField::language, 2); }));
  EXPECT_EQ(nodes[0].kind, NodeKind(NodeKind::RunScript{ScriptLanguage::python3, "echo $1"}));
  EXPECT_EQ(choiceIndex(nodes[0].kind, KindField::language), 2u);
  EXPECT_EQ(choiceTitles(KindField::language)[2], "Python 3");

  // A condition's compare-to text outlives an operator that hides it.
  nodes[0].kind = NodeKind::Condition{"{query}", ConditionOperator::contains, "abc"};
  const std::size_t condition = nodes[0].kind.payload.index();
  // Choices are written by index: 6 is isEmpty, which hides the compare-to row, and 2 is contains,
  // which shows it again. Only the operator changes, so "abc" is still there after the round trip.
  editKind(nodes, "n", condition, [](NodeKind& kind) { setChoice(kind, KindField::op, 6); });
  EXPECT_EQ(nodes[0].kind.as<NodeKind::Condition>()->op, ConditionOperator::isEmpty);
  editKind(nodes, "n", condition, [](NodeKind& kind) { setChoice(kind, KindField::op, 2); });
  EXPECT_EQ(nodes[0].kind, NodeKind(NodeKind::Condition{"{query}", ConditionOperator::contains, "abc"}));
  EXPECT_EQ(*textField(nodes[0].kind, KindField::compareTo), "abc");

  // A control of another case, or of a node that is gone, writes nothing.
  EXPECT_FALSE(editKind(nodes, "n", runScript, [](NodeKind& kind) { setChoice(kind, KindField::op, 0); }));
  // Here the kind index is right and only the node id is unknown, so this refusal comes from the
  // missing node alone.
  EXPECT_FALSE(editKind(nodes, "gone", condition, [](NodeKind& kind) { setChoice(kind, KindField::op, 0); }));
  // Both refused edits would have set choice 0, while contains is choice 2, so a write that
  // slipped through would be seen here.
  EXPECT_EQ(nodes[0].kind.as<NodeKind::Condition>()->op, ConditionOperator::contains);
  // Without editKind in front, setChoice still refuses by itself: 8 is not accepted as an
  // operator, and a condition has no language, so even index 0 fails there. Callers learn of it
  // only from the returned false.
  EXPECT_FALSE(setChoice(nodes[0].kind, KindField::op, 8));
  EXPECT_FALSE(setChoice(nodes[0].kind, KindField::language, 0));
  // A field the kind does not have gives a null pointer, so the result must be checked before it
  // is dereferenced.
  EXPECT_EQ(textField(nodes[0].kind, KindField::script), nullptr);
}

}  // namespace
}  // namespace vesk
