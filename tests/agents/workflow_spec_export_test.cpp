/*
 * Checks WorkflowSpec in both directions, and the layout that gives nodes their places. A workflow
 * holding every kind of node is exported and compared with a written-out spec; the same workflow
 * and all templates are then exported, parsed and exported again. The layout tests use bare nodes
 * and links and compare coordinates only. Ids, positions and flags need care throughout, as the
 * spec does not carry all of them and the reader resets some.
 */
#include <gtest/gtest.h>

#include "agents/workflow_spec.hpp"
#include "workflows/workflow_templates.hpp"

using namespace vesk;
using nlohmann::json;

namespace {

// The position differs from the origin but never shows up in a spec, which has no place for it.
WorkflowNode node(const std::string& id, NodeKind kind, std::string note = "") {
  return WorkflowNode{id, CanvasPoint{1, 2}, std::move(kind), std::move(note)};
}

// The id is made from both ends. It is not exported either, so a workflow that is read back
// carries other connection ids.
WorkflowConnection link(const std::string& from, const std::string& to, std::string port = "out",
                        ConnectionModifier modifier = ConnectionModifier::none) {
  return WorkflowConnection{"id-" + from + "-" + to, from, std::move(port), to, modifier};
}

// One node of every kind, with fields that differ from the defaults the reader fills in.
Workflow everyKind() {
  Workflow w;
  w.id = "every";
  w.name = "Every kind";
  w.summary = "All fourteen";
  w.isEnabled = false;
  w.createdByAgent = true;
  w.pendingReview = true;
  // A variable with an empty value must be kept; only an empty list of variables is left out.
  w.variables = {{"format", "HH:mm"}, {"empty", ""}};
  // Seventeen nodes for fourteen kinds: the hotkey appears three times, with modifiers, without a
  // key and with a bare function key, and the file node twice, with and without a path and an app.
  w.nodes = {
      node("kw", NodeKind::Keyword{"tz", "Time", "in a city", ArgumentRequirement::required}, "Start here"),
      node("hk", NodeKind::Hotkey{KeyCombo{40, KeyCombo::Modifiers::command | KeyCombo::Modifiers::shift},
                                  HotkeyInput::selectedText}),
      node("hk-none", NodeKind::Hotkey{std::nullopt, HotkeyInput::clipboard}),
      node("hk-f5", NodeKind::Hotkey{KeyCombo{96, {}}, HotkeyInput::none}),
      node("sf",
           NodeKind::ScriptFilter{"sf", "Filter", ScriptLanguage::python3, "print(1)", ArgumentRequirement::none}),
      node("lf", NodeKind::ListFilter{"lf", "List", {{"i1", "One", "first", "1"}, {"i2", "Two", "", ""}}}),
      node("url", NodeKind::OpenURL{"https://example.com/?q={query}"}),
      node("file", NodeKind::OpenFile{"~/notes.txt", "org.gnome.TextEditor.desktop"}),
      node("file-default", NodeKind::OpenFile{"", ""}),
      node("reveal", NodeKind::RevealInFinder{""}),
      node("script", NodeKind::RunScript{ScriptLanguage::perl, "print 1"}),
      node("copy", NodeKind::CopyToClipboard{"", true}),
      node("notify", NodeKind::Notification{"", ""}),
      node("large", NodeKind::LargeType{""}),
      node("set", NodeKind::SetVariable{"name", ""}),
      node("replace", NodeKind::ReplaceQuery{""}),
      node("if", NodeKind::Condition{"", ConditionOperator::isEmpty, ""}),
  };
  // Uses each modifier once, and both ports of a condition next to the ordinary "out".
  w.connections = {
      link("kw", "if"),
      link("if", "script", "true", ConnectionModifier::command),
      link("if", "copy", "false"),
      link("script", "copy", "out", ConnectionModifier::option),
      link("hk", "large", "out", ConnectionModifier::control),
      link("sf", "set", "out", ConnectionModifier::shift),
  };
  return w;
}

TEST(WorkflowSpecExport, WritesEveryKindInTheReadableShape) {
  // Key codes turn into names: 40 with command and shift becomes "shift+cmd+k", 96 alone becomes
  // "f5", and a missing combination an empty string. Connections mention port and modifier only
  // when they differ from "out" and none. The ids of the list items are dropped.
  json exported = WorkflowSpec::exportSpec(everyKind());
  json expected = json::parse(R"spec({
    "id": "every", "name": "Every kind", "summary": "All fourteen", "enabled": false,
    "createdByAgent": true, "pendingReview": true,
    "variables": {"format": "HH:mm", "empty": ""},
    "nodes": [
      {"id": "kw", "label": "Start here", "type": "keyword", "keyword": "tz", "title": "Time",
       "subtitle": "in a city", "argument": "required"},
      {"id": "hk", "type": "hotkey", "shortcut": "shift+cmd+k", "input": "selectedText"},
      {"id": "hk-none", "type": "hotkey", "shortcut": "", "input": "clipboard"},
      {"id": "hk-f5", "type": "hotkey", "shortcut": "f5", "input": "none"},
      {"id": "sf", "type": "scriptFilter", "keyword": "sf", "title": "Filter", "language": "python3",
       "script": "print(1)", "argument": "none"},
      {"id": "lf", "type": "listFilter", "keyword": "lf", "title": "List",
       "items": [{"title": "One", "subtitle": "first", "argument": "1"},
                 {"title": "Two", "subtitle": "", "argument": ""}]},
      {"id": "url", "type": "openURL", "url": "https://example.com/?q={query}"},
      {"id": "file", "type": "openFile", "path": "~/notes.txt", "app": "org.gnome.TextEditor.desktop"},
      {"id": "file-default", "type": "openFile", "path": "", "app": ""},
      {"id": "reveal", "type": "revealInFinder", "path": ""},
      {"id": "script", "type": "runScript", "language": "perl", "script": "print 1"},
      {"id": "copy", "type": "copyToClipboard", "text": "", "paste": true},
      {"id": "notify", "type": "notification", "title": "", "body": ""},
      {"id": "large", "type": "largeType", "text": ""},
      {"id": "set", "type": "setVariable", "name": "name", "value": ""},
      {"id": "replace", "type": "replaceQuery", "value": ""},
      {"id": "if", "type": "condition", "value": "", "operator": "isEmpty", "compareTo": ""}
    ],
    "connections": [
      {"from": "kw", "to": "if"},
      {"from": "if", "to": "script", "port": "true", "modifier": "command"},
      {"from": "if", "to": "copy", "port": "false"},
      {"from": "script", "to": "copy", "modifier": "option"},
      {"from": "hk", "to": "large", "modifier": "control"},
      {"from": "sf", "to": "set", "modifier": "shift"}
    ]
  })spec");
  EXPECT_EQ(exported, expected) << exported.dump(2);
}

TEST(WorkflowSpecExport, LeavesOutEmptyVariablesAndNotes) {
  Workflow w;
  w.id = "w";
  w.name = "Plain";
  w.nodes = {node("a", NodeKind::LargeType{"x"})};
  // Two rules side by side: variables and label vanish when empty, while the summary and the
  // connections are written even then.
  json exported = WorkflowSpec::exportSpec(w);
  EXPECT_FALSE(exported.contains("variables"));
  EXPECT_FALSE(exported["nodes"][0].contains("label"));
  EXPECT_EQ(exported["summary"], "");
  EXPECT_EQ(exported["connections"], json::array());
}

// What survives a trip through the spec: everything but positions, connection ids and list
// item ids.
Workflow withoutGeneratedParts(Workflow w) {
  for (auto& each : w.nodes) {
    each.position = {};
    // Gives null for the other kinds, whose nodes have no further generated ids to clear.
    if (auto* list = each.kind.as<NodeKind::ListFilter>())
      for (auto& item : list->items) item.id.clear();
  }
  for (auto& each : w.connections) each.id.clear();
  return w;
}

TEST(WorkflowSpecExport, ReadsBackAsTheSameWorkflow) {
  // The templates add realistic workflows, so a new template is tested here without any further
  // work.
  std::vector<Workflow> originals = WorkflowTemplate::all();
  originals.push_back(everyKind());
  for (const auto& original : originals) {
    // The id is handed over separately and must come out the same, since the comparison below does
    // not clear it.
    Workflow back = WorkflowSpec::parse(WorkflowSpec::exportSpec(original), original.id);
    Workflow expected = original;
    // The reader makes what it reads enabled and unmarked; the caller sets those.
    expected.isEnabled = true;
    expected.createdByAgent = false;
    expected.pendingReview = false;
    EXPECT_EQ(withoutGeneratedParts(back), withoutGeneratedParts(expected)) << original.name;
    // And exporting the read-back workflow gives the same spec again.
    json again = WorkflowSpec::exportSpec(back);
    // Exports the adjusted copy and not the original: the three flags are part of the spec, so a
    // disabled original would differ from the workflow that was read back.
    json first = WorkflowSpec::exportSpec(expected);
    EXPECT_EQ(again, first) << original.name;
  }
}

// The layout writes into the workflow it is given. The positions come back in the order of the
// nodes, whatever column each one landed in.
std::vector<CanvasPoint> positionsAfterLayout(std::vector<WorkflowNode> nodes,
                                              std::vector<WorkflowConnection> connections) {
  Workflow w;
  w.nodes = std::move(nodes);
  w.connections = std::move(connections);
  WorkflowSpec::layout(w);
  std::vector<CanvasPoint> out;
  for (const auto& each : w.nodes) out.push_back(each.position);
  return out;
}

// Only the kind matters to these tests: an input opens the first column, and an action is placed
// by the links that lead to it.
const NodeKind kInput = NodeKind::Keyword{"k", "", "", ArgumentRequirement::optional};
const NodeKind kAction = NodeKind::LargeType{"{query}"};

TEST(WorkflowSpecLayout, Columns) {
  struct Case {
    std::string name;
    std::vector<WorkflowNode> nodes;
    std::vector<WorkflowConnection> connections;
    std::vector<CanvasPoint> expected;
  };
  // Columns start at x 60 and lie 260 apart; rows start at y 60 and lie 120 apart, filled in the
  // order of the node list. In the longest-path case "end" is linked straight from "k" but also
  // through "mid", so it takes the third column, 60 + 2 * 260 = 580. "after-lone" does have a link
  // leading to it, but no input stands before it, so it stays in the first column as its third
  // row, at y 300.
  std::vector<Case> cases{
      {"a chain",
       {node("k", kInput), node("s", NodeKind::RunScript{ScriptLanguage::zsh, "x"}), node("c", kAction)},
       {link("k", "s"), link("s", "c")},
       {{60, 60}, {320, 60}, {580, 60}}},
      {"two inputs each with an action",
       {node("k1", kInput), node("k2", kInput), node("a1", kAction), node("a2", kAction)},
       {link("k1", "a1"), link("k2", "a2")},
       {{60, 60}, {60, 180}, {320, 60}, {320, 180}}},
      {"an action listed before its input",
       {node("a", kAction), node("k", kInput)},
       {link("k", "a")},
       {{320, 60}, {60, 60}}},
      {"a node no input reaches joins the first column",
       {node("k", kInput), node("lone", kAction), node("a", kAction), node("after-lone", kAction)},
       {link("k", "a"), link("lone", "after-lone")},
       {{60, 60}, {60, 180}, {320, 60}, {60, 300}}},
      {"the longer of two paths wins",
       {node("k", kInput), node("mid", kAction), node("end", kAction)},
       {link("k", "end"), link("k", "mid"), link("mid", "end")},
       {{60, 60}, {320, 60}, {580, 60}}},
      {"a lone action", {node("a", kAction)}, {}, {{60, 60}}},
  };
  for (const auto& c : cases) EXPECT_EQ(positionsAfterLayout(c.nodes, c.connections), c.expected) << c.name;
}

TEST(WorkflowSpecLayout, EndsOnACycleInAStoredWorkflow) {
  // Stored files may hold what the editor refuses; the layout still ends, within the node count.
  auto positions = positionsAfterLayout({node("k", kInput), node("a", kAction), node("b", kAction)},
                                        {link("k", "a"), link("a", "b"), link("b", "a")});
  // Without the link back, "a" would be in the second column. The cycle pushes it behind "b"
  // instead, to 60 + 3 * 260 = 840, one column further than three nodes in a chain could reach. A
  // change to how the layout ends on cycles will move these numbers.
  EXPECT_EQ(positions, (std::vector<CanvasPoint>{{60, 60}, {840, 60}, {580, 60}}));
}

}  // namespace
