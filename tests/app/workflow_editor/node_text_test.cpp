// The node card's two text lines: the title rule and the settings summary of every kind.
#include <gtest/gtest.h>

#include "workflow_editor/canvas/node_text.hpp"
#include "workflows/workflow.hpp"

namespace vesk::testing {
namespace {

// Checks the two functions that turn a node into the words on its card, without any widget.
// `nodeTitle` takes the whole node, since a note replaces the kind's title, while `nodeSubtitle`
// needs only the kind. A note counts as soon as it is not empty: two spaces are shown as two
// spaces, not trimmed away.
TEST(NodeCard, TitleIsTheNoteAsStoredOrElseTheKindsTitle) {
  WorkflowNode node{"n", {}, NodeKind::OpenURL{"https://x"}, ""};
  EXPECT_EQ(nodeTitle(node), "Open URL");
  node.note = "  ";
  EXPECT_EQ(nodeTitle(node), "  ");
  node.note = "Docs";
  EXPECT_EQ(nodeTitle(node), "Docs");
}

TEST(NodeCard, SubtitleSummarisesEveryKindsFields) {
  using A = ArgumentRequirement;
  // The expected text for this shortcut is built with its own `displayString()`, so the table does
  // not fix how modifiers and keys are spelled.
  const KeyCombo combo{40, KeyCombo::Modifiers::command | KeyCombo::Modifiers::shift};
  struct Case {
    NodeKind kind;
    std::string summary;
  };
  // Rows worth knowing before a change: a required and an optional argument both add "{query}",
  // and only `none` leaves it out. A missing shortcut still lists its input, except for `none`.
  // "Paste " and "x is not empty " keep their trailing space when there is no text or the operator
  // ignores its operand.
  const std::vector<Case> cases = {
      {NodeKind::Keyword{"tz", "", "", A::required}, "tz {query}"},
      {NodeKind::Keyword{"tz", "", "", A::optional}, "tz {query}"},
      {NodeKind::Keyword{"tz", "", "", A::none}, "tz"},
      {NodeKind::Keyword{"", "", "", A::required}, "No keyword"},
      {NodeKind::Hotkey{std::nullopt, HotkeyInput::none}, "No shortcut"},
      {NodeKind::Hotkey{std::nullopt, HotkeyInput::clipboard}, "No shortcut · Clipboard text"},
      {NodeKind::Hotkey{combo, HotkeyInput::selectedText}, combo.displayString() + " · Selected text"},
      {NodeKind::ScriptFilter{"", "", ScriptLanguage::javaScript, "x", A::required}, "No keyword · JavaScript (JXA)"},
      {NodeKind::ScriptFilter{"gh", "", ScriptLanguage::python3, "", A::none}, "gh · Python 3"},
      {NodeKind::ListFilter{"", "", {ListFilterItem{"1", "a", "", ""}}}, "No keyword · 1 items"},
      {NodeKind::ListFilter{"pick", "", {}}, "pick · 0 items"},
      {NodeKind::OpenURL{""}, ""},
      {NodeKind::OpenFile{"", "org.gnome.gedit"}, "No file"},
      {NodeKind::OpenFile{"~/a.txt", "org.gnome.gedit"}, "~/a.txt"},
      {NodeKind::RevealInFinder{"~/Downloads"}, "~/Downloads"},
      {NodeKind::RunScript{ScriptLanguage::perl, "print 1"}, "Perl"},
      {NodeKind::CopyToClipboard{"", true}, "Paste "},
      {NodeKind::CopyToClipboard{"hi", false}, "Copy hi"},
      {NodeKind::Notification{"Done", "body"}, "Done"},
      {NodeKind::LargeType{"{query}"}, "{query}"},
      {NodeKind::SetVariable{"who", "me"}, "who = me"},
      {NodeKind::ReplaceQuery{"q"}, "q"},
      {NodeKind::Condition{"x", ConditionOperator::isNotEmpty, "ignored"}, "x is not empty "},
      {NodeKind::Condition{"x", ConditionOperator::contains, "y"}, "x contains y"},
  };
  // Several rows share a kind, so the case name narrows a failure down and the two compared
  // strings identify the row.
  for (const auto& c : cases) EXPECT_EQ(nodeSubtitle(c.kind), c.summary) << c.kind.caseName();
}

}  // namespace
}  // namespace vesk::testing
