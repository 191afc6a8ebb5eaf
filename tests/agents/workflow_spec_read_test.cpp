#include <gtest/gtest.h>

#include "agents/workflow_spec.hpp"

using namespace vesk;
using nlohmann::json;

namespace {

const std::string kTypes =
    "keyword, hotkey, scriptFilter, listFilter, openURL, openFile, revealInFinder, runScript, copyToClipboard, "
    "notification, largeType, setVariable, replaceQuery, condition";

// The message a spec is refused with, or "accepted".
std::string outcome(const std::string& specText) {
  try {
    WorkflowSpec::parse(json::parse(specText), "wf");
    return "accepted";
  } catch (const WorkflowSpec::SpecError& error) {
    return error.message;
  }
}

// A spec named "T" with the given nodes and connections (JSON array texts).
std::string spec(const std::string& nodes, const std::string& connections = "[]") {
  return R"({"name": "T", "nodes": )" + nodes + R"(, "connections": )" + connections + "}";
}

Workflow parsed(const std::string& specText) { return WorkflowSpec::parse(json::parse(specText), "wf"); }

NodeKind kindOf(const std::string& nodeText) { return WorkflowSpec::nodeKind(json::parse(nodeText), 0); }

// Two plain keyword inputs "k" and "k2", a script "s", a copy "c" and a condition "if".
const std::string kGraph = R"([
  {"id": "k", "type": "keyword", "keyword": "a"},
  {"id": "k2", "type": "keyword", "keyword": "b"},
  {"id": "s", "type": "runScript", "script": "echo"},
  {"id": "c", "type": "copyToClipboard"},
  {"id": "if", "type": "condition"}
])";

struct Refusal {
  std::string specText;
  std::string message;
};

class SpecRefusal : public ::testing::TestWithParam<Refusal> {};

TEST_P(SpecRefusal, ReportsTheFirstProblem) { EXPECT_EQ(outcome(GetParam().specText), GetParam().message); }

INSTANTIATE_TEST_SUITE_P(
    Workflow, SpecRefusal,
    ::testing::Values(Refusal{R"({"nodes": [{"type": "largeType"}]})", "A workflow needs a \"name\"."},
                      Refusal{R"({"name": " \t\u3000 ", "nodes": [{"type": "largeType"}]})",
                              "A workflow needs a \"name\"."},
                      Refusal{R"({"name": 7, "nodes": [{"type": "largeType"}]})", "A workflow needs a \"name\"."},
                      Refusal{R"([1, 2])", "A workflow needs a \"name\"."},
                      // The name is looked at before the nodes.
                      Refusal{R"({"name": "", "nodes": []})", "A workflow needs a \"name\"."},
                      Refusal{R"({"name": "T"})", "A workflow needs a non-empty \"nodes\" array."},
                      Refusal{spec("[]"), "A workflow needs a non-empty \"nodes\" array."},
                      Refusal{spec("[1]"), "A workflow needs a non-empty \"nodes\" array."},
                      Refusal{spec(R"([{"type": "largeType"}, "x"])"), "A workflow needs a non-empty \"nodes\" array."},
                      Refusal{spec(R"({"type": "largeType"})"), "A workflow needs a non-empty \"nodes\" array."}));

INSTANTIATE_TEST_SUITE_P(
    Nodes, SpecRefusal,
    ::testing::Values(
        Refusal{spec(R"([{"id": "a"}])"), "Node 1 needs a \"type\". Types: " + kTypes + "."},
        Refusal{spec(R"([{"type": "largeType"}, {"type": 3}])"), "Node 2 needs a \"type\". Types: " + kTypes + "."},
        Refusal{spec(R"([{"type": "Keyword"}])"), "Node 1: unknown type \"Keyword\". Types: " + kTypes + "."},
        Refusal{spec(R"([{"type": "hotkey", "shortcut": "k"}])"),
                "Node 1: can't read shortcut \"k\". Write it like \"cmd+shift+k\" or \"ctrl+opt+space\"; it needs a "
                "modifier unless it's an F-key."},
        Refusal{spec(R"([{"type": "hotkey", "shortcut": "cmd+nosuchkey"}])"),
                "Node 1: can't read shortcut \"cmd+nosuchkey\". Write it like \"cmd+shift+k\" or \"ctrl+opt+space\"; "
                "it needs a modifier unless it's an F-key."},
        Refusal{spec(R"([{"type": "hotkey", "input": "SelectedText"}])"),
                "Node 1: input must be none, selectedText or clipboard."},
        Refusal{spec(R"([{"type": "hotkey", "input": ""}])"), "Node 1: input must be none, selectedText or clipboard."},
        Refusal{spec(R"([{"type": "keyword", "argument": "sometimes"}])"),
                "Node 1: argument must be required, optional or none."},
        Refusal{spec(R"([{"type": "scriptFilter", "script": "x", "argument": "maybe"}])"),
                "Node 1: argument must be required, optional or none."},
        Refusal{spec(R"([{"type": "runScript", "language": "Brainfuck", "script": "x"}])"),
                "Node 1: unknown language \"Brainfuck\". Use one of: zsh, bash, python3, appleScript, javaScript, "
                "ruby, perl."},
        Refusal{spec(R"([{"type": "runScript"}])"), "Node 1 (runScript) needs a \"script\"."},
        Refusal{spec(R"([{"type": "runScript", "script": ""}])"), "Node 1 (runScript) needs a \"script\"."},
        Refusal{spec(R"([{"type": "scriptFilter", "script": null}])"), "Node 1 (scriptFilter) needs a \"script\"."},
        // Field order decides which problem of one node is reported.
        Refusal{spec(R"([{"type": "scriptFilter", "language": "cobol", "argument": "maybe"}])"),
                "Node 1: unknown language \"cobol\". Use one of: zsh, bash, python3, appleScript, javaScript, ruby, "
                "perl."},
        Refusal{spec(R"([{"type": "scriptFilter", "argument": "maybe"}])"),
                "Node 1 (scriptFilter) needs a \"script\"."},
        Refusal{spec(R"([{"type": "hotkey", "shortcut": "q", "input": "x"}])"),
                "Node 1: can't read shortcut \"q\". Write it like \"cmd+shift+k\" or \"ctrl+opt+space\"; it needs a "
                "modifier unless it's an F-key."},
        Refusal{spec(R"([{"type": "openURL"}])"), "Node 1 (openURL) needs a \"url\"."},
        Refusal{spec(R"([{"type": "openURL", "url": ""}])"), "Node 1 (openURL) needs a \"url\"."},
        Refusal{spec(R"([{"type": "setVariable", "value": "v"}])"), "Node 1 (setVariable) needs a \"name\"."},
        Refusal{spec(R"([{"type": "condition", "operator": "Contains"}])"),
                "Node 1: unknown operator \"Contains\". Use one of: equals, notEquals, contains, startsWith, endsWith, "
                "matchesRegex, isEmpty, isNotEmpty."},
        Refusal{spec(R"([{"type": "condition", "op": "like"}])"),
                "Node 1: unknown operator \"like\". Use one of: equals, notEquals, contains, startsWith, endsWith, "
                "matchesRegex, isEmpty, isNotEmpty."},
        // Every node is read before any connection is looked at.
        Refusal{spec(R"([{"type": "largeType"}, {"type": "openURL"}])", R"([{"from": "nowhere", "to": "x"}])"),
                "Node 2 (openURL) needs a \"url\"."}));

INSTANTIATE_TEST_SUITE_P(
    Connections, SpecRefusal,
    ::testing::Values(
        Refusal{spec(kGraph, R"([{"to": "s"}])"), "Connection 1 needs \"from\" and \"to\" node ids."},
        Refusal{spec(kGraph, R"([{"from": "k", "to": "s"}, {"from": "s", "to": 3}])"),
                "Connection 2 needs \"from\" and \"to\" node ids."},
        Refusal{spec(kGraph, R"([{"from": "K", "to": "s"}])"), "Connection 1: no node with id \"K\"."},
        Refusal{spec(kGraph, R"([{"from": "k", "to": "node3"}])"), "Connection 1: no node with id \"node3\"."},
        // "from" is checked before "to".
        Refusal{spec(kGraph, R"([{"from": "x", "to": "y"}])"), "Connection 1: no node with id \"x\"."},
        Refusal{spec(kGraph, R"([{"from": "k", "to": "s", "modifier": "Hyper"}])"),
                "Connection 1: unknown modifier \"hyper\" (none, command, option, control, shift)."},
        Refusal{spec(kGraph, R"([{"from": "k", "to": "k2"}])"),
                "Connection 1 (k → k2, port out) is not allowed: it may point into an input node, use a port the node "
                "doesn't have (only conditions have \"true\"/\"false\"), repeat another connection, or create a loop."},
        Refusal{spec(kGraph, R"([{"from": "s", "to": "c", "port": "true"}])"),
                "Connection 1 (s → c, port true) is not allowed: it may point into an input node, use a port the node "
                "doesn't have (only conditions have \"true\"/\"false\"), repeat another connection, or create a loop."},
        Refusal{spec(kGraph, R"([{"from": "if", "to": "c"}])"),
                "Connection 1 (if → c, port out) is not allowed: it may point into an input node, use a port the node "
                "doesn't have (only conditions have \"true\"/\"false\"), repeat another connection, or create a loop."},
        Refusal{spec(kGraph, R"([{"from": "k", "to": "s"}, {"from": "k", "to": "s", "modifier": "NONE"}])"),
                "Connection 2 (k → s, port out) is not allowed: it may point into an input node, use a port the node "
                "doesn't have (only conditions have \"true\"/\"false\"), repeat another connection, or create a loop."},
        Refusal{spec(kGraph, R"([{"from": "s", "to": "c"}, {"from": "c", "to": "s"}])"),
                "Connection 2 (c → s, port out) is not allowed: it may point into an input node, use a port the node "
                "doesn't have (only conditions have \"true\"/\"false\"), repeat another connection, or create a loop."},
        Refusal{
            spec(kGraph, R"([{"from": "s", "to": "s"}])"),
            "Connection 1 (s → s, port out) is not allowed: it may point into an input node, use a port the node "
            "doesn't have (only conditions have \"true\"/\"false\"), repeat another connection, or create a loop."}));

TEST(WorkflowSpecRead, WorkflowFieldsAndAgentMarks) {
  Workflow workflow = parsed(R"({
    "name": "  Time Zones\t", "summary": 5, "id": "ignored", "enabled": false, "createdByAgent": true,
    "pendingReview": true, "extra": {"anything": 1},
    "variables": {"format": "HH:mm", "count": 3, "ratio": 1.5, "big": 2.0, "on": true, "off": false,
                  "list": [1, "a"], "nothing": null},
    "nodes": [{"id": "n", "type": "largeType", "label": "Show it", "unknown": 1}],
    "connections": "none"
  })");
  EXPECT_EQ(workflow.id, "wf");
  EXPECT_EQ(workflow.name, "Time Zones");
  EXPECT_EQ(workflow.summary, "");
  EXPECT_TRUE(workflow.isEnabled);
  EXPECT_FALSE(workflow.createdByAgent);
  EXPECT_FALSE(workflow.pendingReview);
  EXPECT_EQ(workflow.variables, (std::map<std::string, std::string>{{"format", "HH:mm"},
                                                                    {"count", "3"},
                                                                    {"ratio", "1.5"},
                                                                    {"big", "2"},
                                                                    {"on", "1"},
                                                                    {"off", "0"},
                                                                    {"list", R"([1,"a"])"},
                                                                    {"nothing", ""}}));
  ASSERT_EQ(workflow.nodes.size(), 1u);
  EXPECT_EQ(workflow.nodes[0].id, "n");
  EXPECT_EQ(workflow.nodes[0].note, "Show it");
  EXPECT_EQ(workflow.nodes[0].kind, NodeKind(NodeKind::LargeType{"{query}"}));
  EXPECT_TRUE(workflow.connections.empty());

  EXPECT_EQ(parsed(R"({"name": "S", "summary": "Says hi", "variables": [1], "nodes": [{"type": "largeType"}],
                       "connections": [{"from": "a", "to": "b"}, 1]})")
                .summary,
            "Says hi");
}

struct KindCase {
  std::string nodeText;
  NodeKind expected;
};

class SpecNodeKind : public ::testing::TestWithParam<KindCase> {};

TEST_P(SpecNodeKind, ReadsFieldsWithTheirDefaults) { EXPECT_EQ(kindOf(GetParam().nodeText), GetParam().expected); }

INSTANTIATE_TEST_SUITE_P(
    Fields, SpecNodeKind,
    ::testing::Values(
        KindCase{R"({"type": "keyword"})", NodeKind::Keyword{"", "", "", ArgumentRequirement::optional}},
        KindCase{R"({"type": "keyword", "keyword": "tz", "title": 42, "subtitle": null, "argument": "Required"})",
                 NodeKind::Keyword{"tz", "42", "", ArgumentRequirement::required}},
        KindCase{R"({"type": "keyword", "title": true, "subtitle": 2.5, "argument": "NONE"})",
                 NodeKind::Keyword{"", "1", "2.5", ArgumentRequirement::none}},
        KindCase{R"({"type": "hotkey"})", NodeKind::Hotkey{std::nullopt, HotkeyInput::none}},
        KindCase{R"({"type": "hotkey", "shortcut": "", "input": "clipboard"})",
                 NodeKind::Hotkey{std::nullopt, HotkeyInput::clipboard}},
        KindCase{R"({"type": "hotkey", "shortcut": "F5"})", NodeKind::Hotkey{KeyCombo::parse("f5"), HotkeyInput::none}},
        KindCase{R"({"type": "hotkey", "shortcut": "CMD+Shift+K", "input": "selectedText"})",
                 NodeKind::Hotkey{KeyCombo{40, KeyCombo::Modifiers::command | KeyCombo::Modifiers::shift},
                                  HotkeyInput::selectedText}},
        KindCase{R"({"type": "scriptFilter", "script": "echo"})",
                 NodeKind::ScriptFilter{"", "", ScriptLanguage::bash, "echo", ArgumentRequirement::optional}},
        KindCase{R"({"type": "scriptFilter", "keyword": "k", "title": "T", "language": "PY", "script": "pass",
                     "argument": "required"})",
                 NodeKind::ScriptFilter{"k", "T", ScriptLanguage::python3, "pass", ArgumentRequirement::required}},
        KindCase{R"({"type": "listFilter", "keyword": "k", "title": "T", "items": "none"})",
                 NodeKind::ListFilter{"k", "T", {}}},
        KindCase{R"({"type": "listFilter", "items": [{"title": "a"}, 1]})", NodeKind::ListFilter{"", "", {}}},
        KindCase{R"({"type": "openURL", "url": "https://example.com/?q={query}"})",
                 NodeKind::OpenURL{"https://example.com/?q={query}"}},
        KindCase{R"({"type": "openFile"})", NodeKind::OpenFile{"{query}", ""}},
        KindCase{R"({"type": "openFile", "path": "~/x", "appBundleID": "org.gnome.gedit"})",
                 NodeKind::OpenFile{"~/x", "org.gnome.gedit"}},
        KindCase{R"({"type": "openFile", "appBundleID": "a.desktop", "app": "b.desktop"})",
                 NodeKind::OpenFile{"{query}", "b.desktop"}},
        KindCase{R"({"type": "revealInFinder"})", NodeKind::RevealInFinder{"{query}"}},
        KindCase{R"({"type": "revealInFinder", "path": "/tmp"})", NodeKind::RevealInFinder{"/tmp"}},
        KindCase{R"({"type": "runScript", "language": "Ruby", "script": "puts 1"})",
                 NodeKind::RunScript{ScriptLanguage::ruby, "puts 1"}},
        KindCase{R"({"type": "copyToClipboard"})", NodeKind::CopyToClipboard{"{query}", false}},
        KindCase{R"({"type": "notification"})", NodeKind::Notification{"Vesk Launcher", "{query}"}},
        KindCase{R"({"type": "notification", "title": "Hi", "body": ""})", NodeKind::Notification{"Hi", ""}},
        KindCase{R"({"type": "largeType", "text": "big"})", NodeKind::LargeType{"big"}},
        KindCase{R"({"type": "setVariable", "name": "n"})", NodeKind::SetVariable{"n", "{query}"}},
        KindCase{R"({"type": "setVariable", "name": 1, "value": {"a": null}})",
                 NodeKind::SetVariable{"1", R"({"a":null})"}},
        KindCase{R"({"type": "replaceQuery"})", NodeKind::ReplaceQuery{""}},
        KindCase{R"({"type": "replaceQuery", "value": "{var:x}"})", NodeKind::ReplaceQuery{"{var:x}"}},
        KindCase{R"({"type": "condition"})", NodeKind::Condition{"{query}", ConditionOperator::isNotEmpty, ""}},
        KindCase{R"({"type": "condition", "op": "contains", "compareTo": "x"})",
                 NodeKind::Condition{"{query}", ConditionOperator::contains, "x"}},
        KindCase{R"({"type": "condition", "op": "contains", "operator": "matchesRegex", "value": "v"})",
                 NodeKind::Condition{"v", ConditionOperator::matchesRegex, ""}}));

TEST(WorkflowSpecRead, PasteFlag) {
  struct Case {
    std::string paste;
    bool expected;
  };
  for (const auto& c : std::vector<Case>{{"true", true},
                                         {"false", false},
                                         {"1", true},
                                         {"1.0", true},
                                         {"0", false},
                                         {"2", false},
                                         {"\"Yes\"", true},
                                         {"\"TRUE\"", true},
                                         {"\"1\"", true},
                                         {"\"no\"", false},
                                         {"\"on\"", false},
                                         {"null", false},
                                         {"[true]", false}}) {
    auto kind = kindOf(R"({"type": "copyToClipboard", "text": "t", "paste": )" + c.paste + "}");
    EXPECT_EQ(kind, NodeKind(NodeKind::CopyToClipboard{"t", c.expected})) << c.paste;
  }
}

TEST(WorkflowSpecRead, LanguageNames) {
  std::vector<std::pair<std::string, ScriptLanguage>> cases{
      {"zsh", ScriptLanguage::zsh},
      {"sh", ScriptLanguage::bash},
      {"Shell", ScriptLanguage::bash},
      {"BASH", ScriptLanguage::bash},
      {"python", ScriptLanguage::python3},
      {"python3", ScriptLanguage::python3},
      {"py", ScriptLanguage::python3},
      {"AppleScript", ScriptLanguage::appleScript},
      {"osascript", ScriptLanguage::appleScript},
      {"JavaScript", ScriptLanguage::javaScript},
      {"jxa", ScriptLanguage::javaScript},
      {"js", ScriptLanguage::javaScript},
      {"ruby", ScriptLanguage::ruby},
      {"rb", ScriptLanguage::ruby},
      {"perl", ScriptLanguage::perl},
      {"PL", ScriptLanguage::perl},
  };
  for (const auto& [given, language] : cases) {
    auto kind = kindOf(R"({"type": "runScript", "script": "x", "language": ")" + given + "\"}");
    EXPECT_EQ(kind, NodeKind(NodeKind::RunScript{language, "x"})) << given;
  }
  EXPECT_EQ(outcome(spec(R"([{"type": "runScript", "script": "x", "language": " zsh"}])")),
            "Node 1: unknown language \" zsh\". Use one of: zsh, bash, python3, appleScript, javaScript, ruby, perl.");
}

TEST(WorkflowSpecRead, ListItemsTakeOnlyRealTexts) {
  auto kind = kindOf(R"({"type": "listFilter", "items": [
    {"title": "One", "subtitle": "first", "argument": "1", "arg": "x"},
    {"title": "Two", "arg": "2"},
    {"title": "Three", "argument": 3, "arg": null},
    {"subtitle": 4, "argument": false}
  ]})");
  const auto* list = kind.as<NodeKind::ListFilter>();
  ASSERT_NE(list, nullptr);
  ASSERT_EQ(list->items.size(), 4u);
  std::vector<std::array<std::string, 3>> fields;
  for (const auto& item : list->items) fields.push_back({item.title, item.subtitle, item.argument});
  EXPECT_EQ(fields, (std::vector<std::array<std::string, 3>>{
                        {"One", "first", "1"}, {"Two", "", "2"}, {"Three", "", "Three"}, {"", "", ""}}));
  EXPECT_EQ(list->items[0].id.size(), 36u);
  EXPECT_NE(list->items[0].id, list->items[1].id);
}

TEST(WorkflowSpecRead, NodeIDs) {
  struct Case {
    std::string id;
    bool valid;
  };
  for (const auto& c : std::vector<Case>{{"a", true},
                                         {"Node_1-x", true},
                                         {std::string(64, 'z'), true},
                                         {"", false},
                                         {std::string(65, 'z'), false},
                                         {"a b", false},
                                         {"a.b", false},
                                         {"caf\xC3\xA9", false}})
    EXPECT_EQ(WorkflowSpec::isValidNodeID(c.id), c.valid) << c.id;
}

std::vector<std::string> idsOf(const Workflow& workflow) {
  std::vector<std::string> ids;
  for (const auto& node : workflow.nodes) ids.push_back(node.id);
  return ids;
}

std::vector<std::pair<std::string, std::string>> linksOf(const Workflow& workflow) {
  std::vector<std::pair<std::string, std::string>> links;
  for (const auto& connection : workflow.connections) links.emplace_back(connection.from, connection.to);
  return links;
}

TEST(WorkflowSpecRead, RepeatedIDsGoToTheLaterNode) {
  Workflow workflow = parsed(spec(R"([
    {"id": "in", "type": "keyword"},
    {"id": "out", "type": "largeType"},
    {"id": "out", "type": "largeType"}
  ])",
                                  R"([{"from": "in", "to": "out"}])"));
  EXPECT_EQ(idsOf(workflow), (std::vector<std::string>{"in", "out", "node3"}));
  EXPECT_EQ(linksOf(workflow), (std::vector<std::pair<std::string, std::string>>{{"in", "node3"}}));
}

TEST(WorkflowSpecRead, InvalidIDsAreReplacedButStillConnect) {
  std::string longID(65, 'x');
  Workflow workflow = parsed(spec(R"([
    {"id": "my input", "type": "keyword"},
    {"id": ")" + longID + R"(", "type": "largeType"},
    {"id": 12, "type": "largeType"}
  ])",
                                  R"([{"from": "my input", "to": ")" + longID + R"("}])"));
  EXPECT_EQ(idsOf(workflow), (std::vector<std::string>{"node1", "node2", "node3"}));
  EXPECT_EQ(linksOf(workflow), (std::vector<std::pair<std::string, std::string>>{{"node1", "node2"}}));
}

TEST(WorkflowSpecRead, AnOwnIDOfTheGeneratedFormForcesAUUID) {
  Workflow workflow = parsed(spec(R"([
    {"id": "in", "type": "keyword"},
    {"id": "node3", "type": "largeType"},
    {"type": "largeType"}
  ])",
                                  R"([{"from": "in", "to": "node3"}])"));
  ASSERT_EQ(workflow.nodes.size(), 3u);
  EXPECT_EQ(workflow.nodes[1].id, "node3");
  EXPECT_EQ(workflow.nodes[2].id.size(), 36u);
  EXPECT_TRUE(WorkflowSpec::isValidNodeID(workflow.nodes[2].id));
  EXPECT_EQ(linksOf(workflow), (std::vector<std::pair<std::string, std::string>>{{"in", "node3"}}));
}

TEST(WorkflowSpecRead, ConnectionPortsAndModifiers) {
  Workflow workflow = parsed(spec(kGraph, R"([
    {"from": "k", "to": "if"},
    {"from": "if", "to": "s", "port": "true", "modifier": "CMD"},
    {"from": "if", "to": "s", "port": "true", "modifier": "alt"},
    {"from": "if", "to": "c", "port": "false", "modifier": ""},
    {"from": "s", "to": "c", "modifier": "Ctrl"},
    {"from": "k2", "to": "c", "modifier": "shift", "extra": 1},
    {"from": "k2", "to": "s", "modifier": null}
  ])"));
  struct Link {
    std::string from, port, to;
    ConnectionModifier modifier;
    bool operator==(const Link&) const = default;
  };
  std::vector<Link> links;
  for (const auto& each : workflow.connections) {
    links.push_back({each.from, each.fromPort, each.to, each.modifier});
    EXPECT_EQ(each.id.size(), 36u);
  }
  EXPECT_EQ(links, (std::vector<Link>{{"k", "out", "if", ConnectionModifier::none},
                                      {"if", "true", "s", ConnectionModifier::command},
                                      {"if", "true", "s", ConnectionModifier::option},
                                      {"if", "false", "c", ConnectionModifier::none},
                                      {"s", "out", "c", ConnectionModifier::control},
                                      {"k2", "out", "c", ConnectionModifier::shift},
                                      {"k2", "out", "s", ConnectionModifier::none}}));
}

TEST(WorkflowSpecRead, NodesAreLaidOut) {
  Workflow workflow = parsed(spec(kGraph, R"([{"from": "k", "to": "s"}, {"from": "s", "to": "c"}])"));
  std::vector<std::pair<double, double>> positions;
  for (const auto& node : workflow.nodes) positions.emplace_back(node.position.x, node.position.y);
  EXPECT_EQ(positions, (std::vector<std::pair<double, double>>{{60, 60}, {60, 180}, {320, 60}, {580, 60}, {60, 300}}));
}

TEST(WorkflowSpecRead, ErrorsCompareByMessage) {
  EXPECT_EQ(WorkflowSpec::SpecError("a"), WorkflowSpec::SpecError("a"));
  EXPECT_NE(WorkflowSpec::SpecError("a"), WorkflowSpec::SpecError("b"));
  EXPECT_STREQ(WorkflowSpec::SpecError("Node 1 needs it.").what(), "Node 1 needs it.");
}

}  // namespace
