/*
 * Checks the JSON form of workflows: what is written, what may be missing when it is read, what is
 * refused, and how JSONFileStore saves and loads it. decode turns a text into either the workflows
 * or the message of a DecodeError, and the reading tests build on that pair. Optional keys of a
 * workflow or node take defaults, while other missing or mistyped values make the whole text fail
 * with a message that names the place. WorkflowGenerator supplies repeatable random workflows for
 * the round trips and for the texts that are damaged on purpose.
 */
#include <gtest/gtest.h>

#include "support/file_bytes.hpp"

#include <cmath>
#include <fstream>
#include <random>
#include <sstream>

#include "foundation/json_file_store.hpp"
#include "foundation/json_read.hpp"
#include "foundation/json_writer.hpp"
#include "mutated_texts.hpp"
#include "support/temp_folder.hpp"
#include "workflows/workflow.hpp"
#include "workflows/workflow_templates.hpp"

using namespace vesk;
using vesk::testing::contents;
using vesk::testing::put;
using vesk::testing::TempFolder;

namespace {

// Reads a workflows file's text the way the store does: the workflows, or the decoding error.
struct Decoded {
  // Holds a value on success, even for "[]", where it is an empty vector. Without a value, error
  // holds the message.
  std::optional<std::vector<Workflow>> workflows;
  std::string error;
};

// Only DecodeError is turned into a result. An exception of another type passes through and fails
// the calling test, since reading must not let one out.
Decoded decode(std::string_view text) {
  try {
    return {parseJson(text).get<std::vector<Workflow>>(), ""};
  } catch (const DecodeError& e) {
    return {std::nullopt, e.what()};
  }
}

// A refused text is recorded as a failure together with its message, and the empty list returned
// in its place avoids a second exception from an empty optional.
std::vector<Workflow> decodeOK(std::string_view text) {
  auto decoded = decode(text);
  EXPECT_TRUE(decoded.workflows) << text << "\n" << decoded.error;
  return decoded.workflows.value_or(std::vector<Workflow>{});
}

// A workflow object holding one node of the given kind object.
std::string withKind(const std::string& kind) { return R"([{"nodes": [{"id": "n", "kind": )" + kind + "}]}]"; }

}  // namespace

TEST(WorkflowFile, WritesEveryKeyAndLeavesOutOnlyAnAbsentCombo) {
  Workflow workflow{"W", "Greeter", "", true, {}, {}, {}, false, false};
  auto start = workflow.addNode(NodeKind::Keyword{"hi", "Say hi", "", ArgumentRequirement::optional}, {80, 80});
  auto post = workflow.addNode(NodeKind::Notification{"Vesk Launcher", "{query}"}, {320, 80});
  ASSERT_TRUE(workflow.connect(start.id, "out", post.id, ConnectionModifier::none));
  // The ids are generated, so they are read back and spliced into the expected text below.
  const std::string connectionID = workflow.connections[0].id;

  json expected = json::parse(
      R"([{
    "connections": [{"from": ")" +
      start.id + R"(", "fromPort": "out", "id": ")" + connectionID + R"(", "modifier": "none", "to": ")" + post.id +
      R"("}],
    "createdByAgent": false, "id": "W", "isEnabled": true, "name": "Greeter",
    "nodes": [
      {"id": ")" +
      start.id +
      R"(", "kind": {"keyword": {"argument": "optional", "keyword": "hi", "subtitle": "", "title": "Say hi"}},
       "note": "", "position": {"x": 80, "y": 80}},
      {"id": ")" +
      post.id + R"(", "kind": {"notification": {"body": "{query}", "title": "Vesk Launcher"}},
       "note": "", "position": {"x": 320, "y": 80}}],
    "pendingReview": false, "summary": "", "variables": {}}])");
  // Parsed values are compared rather than texts, so spacing and line breaks in the literal do not
  // matter.
  EXPECT_EQ(json(std::vector<Workflow>{workflow}), expected);

  json hotkeys =
      json(std::vector<NodeKind>{NodeKind::Hotkey{std::nullopt, HotkeyInput::selectedText},
                                 NodeKind::Hotkey{KeyCombo{40, KeyCombo::Modifiers::command}, HotkeyInput::none}});
  // A hotkey without a shortcut has no "combo" key at all, rather than a null. The command
  // modifier is written as the number 1.
  EXPECT_EQ(hotkeys, json::parse(R"([{"hotkey": {"input": "selectedText"}},
                                     {"hotkey": {"combo": {"keyCode": 40, "modifiers": 1}, "input": "none"}}])"));

  // defaults() and caseNames() must list the kinds in the same order, because the index i pairs a
  // kind with its name. Each kind is an object with exactly one key, that name.
  json allKinds = json(NodeKind::defaults());
  for (std::size_t i = 0; i < allKinds.size(); ++i) {
    ASSERT_EQ(allKinds[i].size(), 1u);
    EXPECT_TRUE(allKinds[i].contains(std::string(NodeKind::caseNames()[i])));
  }
  // The fixed positions 13 and 3 depend on that order too, so a kind inserted before them shifts
  // these checks.
  EXPECT_EQ(allKinds[13], json::parse(R"({"condition": {"compareTo": "", "op": "isNotEmpty", "value": "{query}"}})"));
  EXPECT_EQ(allKinds[3], json::parse(R"({"listFilter": {"items": [], "keyword": "", "title": ""}})"));
}

TEST(WorkflowFile, LenientWorkflowsAndNodes) {
  EXPECT_TRUE(decodeOK("[]").empty());

  auto defaults = decodeOK("[{}]");
  ASSERT_EQ(defaults.size(), 1u);
  // The missing id is filled with a generated one. It cannot be known beforehand, so the next
  // comparison takes it from the result.
  EXPECT_EQ(defaults[0].id.size(), 36u);
  EXPECT_EQ(defaults[0], (Workflow{defaults[0].id, "Untitled Workflow", "", true, {}, {}, {}, false, false}));
  EXPECT_NE(decodeOK("[{}]")[0].id, defaults[0].id) << "a missing id is new at every read";

  // At this level null means the same as a missing key, so every field falls back to its default.
  // Inside a kind a null is an error, as the strict cases show.
  auto nulls = decodeOK(R"([{"id": null, "name": null, "summary": null, "isEnabled": null, "nodes": null,
                             "connections": null, "variables": null, "createdByAgent": null, "pendingReview": null}])");
  EXPECT_EQ(nulls[0].name, "Untitled Workflow");
  EXPECT_TRUE(nulls[0].isEnabled);

  // Mixes optional keys left out, unknown keys at several levels and full records. The first node
  // has no id or position, the second no note.
  auto full = decodeOK(R"([{"id": "w", "name": "N", "summary": "S", "isEnabled": false, "variables": {"a": "1"},
                            "createdByAgent": true, "pendingReview": true, "unknown": [1, 2],
                            "nodes": [{"kind": {"largeType": {"text": "t"}, "extra": 1}, "note": "n", "more": true},
                                      {"id": "p", "position": {"x": -1.5, "y": 1e3}, "kind": {"keyword": {"keyword": "k",
                                       "title": "", "subtitle": "", "argument": "none", "ignored": 0}}}],
                            "connections": [{"id": "c", "from": "p", "fromPort": "nonsense", "to": "p", "modifier": "shift",
                                             "extra": 1}]}])");
  ASSERT_EQ(full.size(), 1u);
  const Workflow& w = full[0];
  EXPECT_FALSE(w.isEnabled);
  EXPECT_TRUE(w.createdByAgent);
  EXPECT_TRUE(w.pendingReview);
  EXPECT_EQ(w.variables, (std::map<std::string, std::string>{{"a", "1"}}));
  ASSERT_EQ(w.nodes.size(), 2u);
  EXPECT_EQ(w.nodes[0].id.size(), 36u);
  // A node without a position is placed at 80, 80. A position that is given must have both
  // numbers, or reading fails.
  EXPECT_EQ(w.nodes[0].position, (CanvasPoint{80, 80}));
  // The unknown key "extra" beside "largeType" is ignored; only keys that name a kind count
  // towards the rule that there must be exactly one.
  EXPECT_EQ(w.nodes[0].kind, NodeKind(NodeKind::LargeType{"t"}));
  EXPECT_EQ(w.nodes[0].note, "n");
  EXPECT_EQ(w.nodes[1].position, (CanvasPoint{-1.5, 1000}));
  EXPECT_EQ(w.nodes[1].note, "");
  // Rules across records are not checked on read: a self loop from a port the kind lacks.
  EXPECT_EQ(w.connections, (std::vector<WorkflowConnection>{{"c", "p", "nonsense", "p", ConnectionModifier::shift}}));
  // Unknown keys are not written back.
  json written = json(full);
  EXPECT_FALSE(written[0].contains("unknown"));
  EXPECT_FALSE(written[0]["nodes"][0].contains("more"));
  EXPECT_EQ(written[0]["nodes"][0]["kind"].size(), 1u);

  auto hotkeys = decodeOK(withKind(R"({"hotkey": {"input": "none"}})"));
  EXPECT_EQ(hotkeys[0].nodes[0].kind, NodeKind(NodeKind::Hotkey{std::nullopt, HotkeyInput::none}));
  // A null combo and a missing one read alike, as a hotkey without a shortcut.
  EXPECT_EQ(decodeOK(withKind(R"({"hotkey": {"combo": null, "input": "none"}})"))[0].nodes[0].kind,
            hotkeys[0].nodes[0].kind);
  EXPECT_EQ(decodeOK(withKind(R"({"hotkey": {"combo": {"keyCode": 96, "modifiers": 16}, "input": "clipboard"}})"))[0]
                .nodes[0]
                .kind,
            NodeKind(NodeKind::Hotkey{KeyCombo{96, KeyCombo::Modifiers{16}}, HotkeyInput::clipboard}));
}

TEST(WorkflowFile, StrictEverywhereElse) {
  struct Case {
    const char* what;
    std::string text;
    // Only a part of the message is compared, usually the place or the offending word, so the rest
    // can be reworded freely.
    std::string messagePart;
  };
  // The place is spelled as a path from the top: [0].nodes[0].kind.listFilter.items[0] is the
  // first item in the list filter of the first node of the first workflow. In the case without a
  // kind the first node is complete, so the path must say nodes[1]. Names of kinds are
  // case-sensitive, which is why "Keyword" counts as no key. In the last row a good first workflow
  // does not rescue the list: one bad value costs all of it.
  const std::vector<Case> table = {
      {"empty file", "", "not valid JSON"},
      {"top level object", "{}", "list of workflows"},
      {"element not an object", "[1]", "[0]"},
      {"isEnabled as text", R"([{"isEnabled": "no"}])", "\"isEnabled\""},
      {"name as number", R"([{"name": 3}])", "\"name\""},
      {"nodes as object", R"([{"nodes": {}}])", "[0].nodes"},
      {"variable holding a number", R"([{"variables": {"a": 1}}])", "[0].variables.a"},
      {"position with only x", R"([{"nodes": [{"kind": {"largeType": {"text": ""}}, "position": {"x": 1}}]}])",
       "[0].nodes[0].position"},
      {"position as text", R"([{"nodes": [{"kind": {"largeType": {"text": ""}}, "position": {"x": "1", "y": 2}}]}])",
       "[0].nodes[0].position"},
      {"node without kind", R"([{"nodes": [{"id": "a", "kind": {"largeType": {"text": ""}}}, {"id": "b"}]}, {}])",
       "[0].nodes[1]: The key \"kind\" is missing."},
      {"two case keys", withKind(R"({"keyword": {}, "hotkey": {}})"), "Invalid number of keys found, expected one."},
      {"no case key", withKind(R"({"Keyword": {}})"), "Invalid number of keys found, expected one."},
      {"kind not an object", withKind(R"("keyword")"), "[0].nodes[0].kind"},
      {"fields not an object", withKind(R"({"openURL": "u"})"), "[0].nodes[0].kind.openURL"},
      {"keyword without subtitle", withKind(R"({"keyword": {"keyword": "k", "title": "", "argument": "none"}})"),
       "The key \"subtitle\" is missing."},
      {"null field", withKind(R"({"openURL": {"url": null}})"), "\"url\""},
      {"unknown argument",
       withKind(R"({"keyword": {"keyword": "k", "title": "", "subtitle": "", "argument": "maybe"}})"), "\"maybe\""},
      {"unknown language", withKind(R"({"runScript": {"language": "lua", "script": ""}})"), "\"lua\""},
      {"unknown operator", withKind(R"({"condition": {"value": "", "op": "like", "compareTo": ""}})"), "\"like\""},
      {"unknown input", withKind(R"({"hotkey": {"input": "mouse"}})"), "\"mouse\""},
      {"paste as text", withKind(R"({"copyToClipboard": {"text": "", "paste": "yes"}})"), "\"paste\""},
      {"combo without modifiers", withKind(R"({"hotkey": {"combo": {"keyCode": 1}, "input": "none"}})"),
       "[0].nodes[0].kind.hotkey.combo"},
      {"negative key code", withKind(R"({"hotkey": {"combo": {"keyCode": -1, "modifiers": 0}, "input": "none"}})"),
       "[0].nodes[0].kind.hotkey.combo"},
      {"list item without argument",
       withKind(R"({"listFilter": {"keyword": "", "title": "", "items": [{"id": "", "title": "", "subtitle": ""}]}})"),
       "[0].nodes[0].kind.listFilter.items[0]"},
      {"list filter without items", withKind(R"({"listFilter": {"keyword": "", "title": ""}})"), "\"items\""},
      {"connection modifier alt",
       R"([{"connections": [{"id": "c", "from": "a", "fromPort": "out", "to": "b", "modifier": "alt"}]}])", "\"alt\""},
      {"connection without id",
       R"([{"connections": [{"from": "a", "fromPort": "out", "to": "b", "modifier": "none"}]}])",
       "[0].connections[0]: The key \"id\" is missing."},
      {"connection with null to",
       R"([{"connections": [{"id": "c", "from": "a", "fromPort": "out", "to": null, "modifier": "none"}]}])", "\"to\""},
      {"second workflow broken", R"([{}, {"pendingReview": 0}])", "[1]"},
  };
  for (const auto& row : table) {
    auto decoded = decode(row.text);
    EXPECT_FALSE(decoded.workflows) << row.what;
    EXPECT_NE(decoded.error.find(row.messagePart), std::string::npos) << row.what << ": " << decoded.error;
  }
}

namespace {

// Workflows of every kind with awkward texts and numbers, from a fixed seed.
class WorkflowGenerator {
 public:
  // All values come from one engine whose state moves on with every draw, so a seed repeats its
  // workflows only if the calls stay in the same order. Adding a draw changes everything generated
  // after it.
  explicit WorkflowGenerator(unsigned seed) : random_(seed) {}

  Workflow workflow() {
    // Braces evaluate their values from left to right, which keeps the order of the draws fixed;
    // the arguments of an ordinary call would not guarantee that.
    Workflow w{text(), text(), text(), coin(), {}, {}, {}, coin(), coin()};
    int nodes = pick(0, 6);
    for (int i = 0; i < nodes; ++i) w.nodes.push_back(WorkflowNode{text(), point(), kind(), text()});
    int connections = pick(0, 5);
    // The ends and ports are random texts that need not match a node. That is acceptable here
    // because reading does not check rules across records.
    for (int i = 0; i < connections; ++i)
      w.connections.push_back(WorkflowConnection{text(), text(), text(), text(), any<ConnectionModifier>()});
    int variables = pick(0, 3);
    // A repeated name overwrites the earlier entry, so the map may end up with fewer entries than
    // were drawn.
    for (int i = 0; i < variables; ++i) w.variables[text()] = text();
    return w;
  }

 private:
  // Both bounds are included, so callers that pick an index pass the size less one. The engine
  // yields the same numbers everywhere, but another standard library may map them to the range
  // differently.
  int pick(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random_); }
  bool coin() { return pick(0, 1) == 1; }

  std::string text() {
    // The pieces aim at escaping and encoding: quotes, backslash, control characters, an emoji of
    // several joined code points, and é both as one code point and as e with a combining accent.
    // The two forms must stay different, so the text may not be normalised on the way.
    static const std::vector<std::string> pieces = {
        "",     "a",  "Z",       " ", "\"",      "\\",   "/",
        "\n",   "\t", "{query}", "é", "e\u0301", "日本", "👩‍👩‍👧",
        "\x01", "0",  "null",    "ß", "\u2028"};
    std::string out;
    int count = pick(0, 4);
    for (int i = 0; i < count; ++i) out += pieces[pick(0, static_cast<int>(pieces.size()) - 1)];
    return out;
  }

  double number() {
    // Every value is finite, since others cannot be saved. 1.0 / 3 comes back equal only if enough
    // digits are written, and the last value is the largest finite double.
    static const std::vector<double> values = {0,    -0.0, 80,      320.5,      -1e-9,
                                               1e15, 0.1,  1.0 / 3, -12345.678, 1.7976931348623157e308};
    return values[pick(0, static_cast<int>(values.size()) - 1)];
  }

  CanvasPoint point() { return {number(), number()}; }

  // The type cannot be deduced from a call without arguments, so callers name it, as in
  // any<HotkeyInput>().
  template <class E>
  E any() {
    auto cases = allCases<E>();
    return cases[pick(0, static_cast<int>(cases.size()) - 1)];
  }

  // The range 0 to 13 covers 14 kinds, with 13 falling to the default. A new kind needs a case of
  // its own and a larger range, or it would never be generated.
  NodeKind kind() {
    switch (pick(0, 13)) {
      case 0: return NodeKind::Keyword{text(), text(), text(), any<ArgumentRequirement>()};
      case 1: {
        // Stays empty in about half of the draws, so both forms of a hotkey occur. Modifiers from
        // 0 to 31 cover every combination of five bits.
        std::optional<KeyCombo> combo;
        if (coin())
          combo = KeyCombo{static_cast<std::uint32_t>(pick(0, 200)),
                           KeyCombo::Modifiers{static_cast<std::uint32_t>(pick(0, 31))}};
        return NodeKind::Hotkey{combo, any<HotkeyInput>()};
      }
      case 2: return NodeKind::ScriptFilter{text(), text(), any<ScriptLanguage>(), text(), any<ArgumentRequirement>()};
      case 3: {
        std::vector<ListFilterItem> items;
        int count = pick(0, 3);
        for (int i = 0; i < count; ++i) items.push_back({text(), text(), text(), text()});
        return NodeKind::ListFilter{text(), text(), items};
      }
      case 4: return NodeKind::OpenURL{text()};
      case 5: return NodeKind::OpenFile{text(), text()};
      case 6: return NodeKind::RevealInFinder{text()};
      case 7: return NodeKind::RunScript{any<ScriptLanguage>(), text()};
      case 8: return NodeKind::CopyToClipboard{text(), coin()};
      case 9: return NodeKind::Notification{text(), text()};
      case 10: return NodeKind::LargeType{text()};
      case 11: return NodeKind::SetVariable{text(), text()};
      case 12: return NodeKind::ReplaceQuery{text()};
      default: return NodeKind::Condition{text(), any<ConditionOperator>(), text()};
    }
  }

  std::mt19937 random_;
};

}  // namespace

TEST(WorkflowFile, GeneratedWorkflowsRoundTripThroughTheStore) {
  TempFolder folder;
  WorkflowGenerator generate(20261214);
  for (int round = 0; round < 20; ++round) {
    std::vector<Workflow> workflows;
    // Round 0 saves an empty list; later rounds save one to five workflows, for example 1 + 7 % 5
    // = 3 in round 7. Round 1 uses the templates instead of the generated ones.
    int count = round == 0 ? 0 : 1 + round % 5;
    for (int i = 0; i < count; ++i) workflows.push_back(generate.workflow());
    if (round == 1) workflows = WorkflowTemplate::all();
    {
      // The writing store ends with this block, and a new one reads the file. What is loaded
      // therefore comes from the disk and not from anything the first store still holds.
      JSONFileStore<std::vector<Workflow>> store("workflows.json", folder.path());
      store.save(workflows);
      ASSERT_FALSE(store.lastError()) << store.lastError()->message;
    }
    JSONFileStore<std::vector<Workflow>> reader("workflows.json", folder.path());
    auto loaded = reader.load();
    // Ends the test before the empty optional would be dereferenced below.
    ASSERT_TRUE(loaded) << "round " << round << ": " << (reader.lastError() ? reader.lastError()->message : "");
    EXPECT_EQ(*loaded, workflows) << "round " << round;
  }
}

TEST(WorkflowFile, ANonFiniteCoordinateFailsTheSaveAndKeepsTheFile) {
  TempFolder folder;
  JSONFileStore<std::vector<Workflow>> store("workflows.json", folder.path());
  // A good save comes first, so that there is a file whose bytes the failed saves must leave
  // alone.
  store.save(WorkflowTemplate::all());
  const std::string before = contents(folder / "workflows.json");

  // JSON has no spelling for NaN or the infinities, so such a value cannot be written as a number.
  for (double bad : {std::nan(""), double(INFINITY), -double(INFINITY)}) {
    auto workflows = WorkflowTemplate::all();
    // Relies on at least three templates, the third with two nodes or more. Each round starts from
    // a fresh set, so a single coordinate is bad.
    workflows[2].nodes[1].position.y = bad;
    store.save(workflows);
    ASSERT_TRUE(store.lastError());
    EXPECT_EQ(store.lastError()->kind, StoreError::Kind::encoding);
    EXPECT_EQ(contents(folder / "workflows.json"), before);
  }
}

TEST(WorkflowFile, AnUnreadableFileIsSetAsideAsAWhole) {
  TempFolder folder;
  const std::string text = R"([{"name": "fine"}, {"nodes": [{"id": "x"}]}])";
  // The temporary stream is destroyed at the end of this statement, which flushes and closes the
  // file before the store reads it.
  std::ofstream(folder / "workflows.json") << text;
  JSONFileStore<std::vector<Workflow>> store("workflows.json", folder.path());
  EXPECT_FALSE(store.load());
  ASSERT_TRUE(store.lastError());
  // The first workflow is fine and the second has a node without a kind, so the path must point at
  // index 1.
  EXPECT_NE(store.lastError()->message.find("[1].nodes[0]"), std::string::npos) << store.lastError()->message;
  EXPECT_FALSE(std::filesystem::exists(folder / "workflows.json"));
  // The file is moved aside with its bytes unchanged. The good workflow is not loaded on its own,
  // but its text can still be recovered from there.
  EXPECT_EQ(contents(folder / "workflows.json.corrupt"), text);
}

TEST(WorkflowFile, MutatedAndTruncatedFilesNeverEscapeAsAnythingButDecodeErrors) {
  WorkflowGenerator generate(7);
  std::vector<Workflow> workflows = WorkflowTemplate::all();
  for (int i = 0; i < 4; ++i) workflows.push_back(generate.workflow());
  const std::string original = writeJson(json(workflows));
  // Makes sure that the undamaged text is readable, so a later refusal is due to the mutation.
  ASSERT_TRUE(decode(original).workflows);

  // Besides broken syntax there are tokens that stay valid JSON but land in the wrong place, such
  // as "keyword" or "hotkey" as a string, -1, or a null. These get past the parser and test the
  // decoding behind it.
  const std::vector<std::string> tokens = {"null", "true",    "0", "-1",          "1e999",      "\"\"",  "{}",
                                           "[]",   ",",       ":", "\"keyword\"", "\"hotkey\"", "\"x\"", "\"\\ud800\"",
                                           "\xff", "{\"a\":", "]", "}",           "\""};
  const auto texts = vesk::testing::mutatedTexts(original, 424242, 1000, tokens);
  int readable = 0;
  for (std::size_t i = 0; i < texts.size(); ++i) {
    const std::string& text = texts[i];
    try {
      // An empty list is accepted without being counted, so readable stands for texts that still
      // hold at least one workflow.
      if (parseJson(text).get<std::vector<Workflow>>().size() > 0) ++readable;
    } catch (const DecodeError& e) {
      EXPECT_GT(std::string(e.what()).size(), 0u);
    } catch (const std::exception& e) {
      // Any other standard exception counts as a leak: callers that handle only DecodeError would
      // not catch it.
      ADD_FAILURE() << "mutation " << i << " threw " << e.what();
    }
  }
  EXPECT_GT(readable, 0);  // some mutations only change texts
}
