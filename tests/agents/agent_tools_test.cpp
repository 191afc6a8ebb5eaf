/*
 * Checks the agent tools by the texts they answer with and by the lists they leave behind.
 * AgentToolsTest makes single calls over a memory store holding one user workflow and the starter
 * snippets, and edits the store's lists directly where the user would act, for instance to approve
 * something. AgentToolBatches sends several calls as one batch over a file store and compares the
 * files. The same rules run through both: an agent changes only what it created, what it adds or
 * changes stays disabled until the user approves it, and a refused call leaves the lists as they
 * were.
 */
#include <gtest/gtest.h>

#include <set>

#include "agents/agent_guide.hpp"
#include "agents/agent_tools.hpp"
#include "agents/file_agent_store.hpp"
#include "agents/memory_agent_store.hpp"
#include "foundation/data_folder_lock.hpp"
#include "support/file_bytes.hpp"
#include "support/temp_folder.hpp"
#include "workflows/workflow_templates.hpp"

using namespace vesk;
using nlohmann::json;

namespace {

// Scripts never run in these tests; the dry run has tests of its own.
struct NoScripts : ScriptRunning {
  ScriptResult run(ScriptLanguage, const std::string&, const std::string&, const std::map<std::string, std::string>&,
                   double) const override {
    return ScriptResult{"", "", 0, false};
  }
};

// createdByAgent is left at its default, and that is what makes the tools treat the workflow as
// the user's and refuse to change or delete it.
Workflow userWorkflow(const std::string& id, const std::string& keyword) {
  Workflow w;
  w.id = id;
  w.name = "User " + id;
  NodeKind::Keyword fields;
  fields.keyword = keyword;
  w.addNode(NodeKind{fields}, {});
  return w;
}

// A complete spec that validates without problems unless its keyword is already taken. The ids "k"
// and "u" tie the connection to its two nodes. The arrays are spelled out with json::array because
// nlohmann reads a braced list of pairs that start with strings as an object.
json keywordSpec(const std::string& name, const std::string& keyword) {
  return json{{"name", name},
              {"nodes", json::array({{{"id", "k"}, {"type", "keyword"}, {"keyword", keyword}},
                                     {{"id", "u"}, {"type", "openURL"}, {"url", "https://example.org/{query}"}}})},
              {"connections", json::array({{{"from", "k"}, {"to", "u"}}})}};
}

class AgentToolsTest : public ::testing::Test {
 protected:
  MemoryAgentStore store{{userWorkflow("user-1", "gh")}, {SnippetCollection::starter()}};
  NoScripts scripts;
  // Must stay below store and scripts: members are built in the order they are declared, and tools
  // is built from both. It works on store itself, so edits a test makes to the lists show up in
  // the next call.
  AgentTools tools{store, scripts};

  ToolResult call(const std::string& name, const json& arguments = json::object()) {
    return tools.call(name, arguments);
  }
  // New ids differ from run to run, so the tests cut them out of the answer: the 36 characters
  // after the marker. A missing marker gives an empty string, which then fails the comparison that
  // uses it.
  std::string idFrom(const std::string& text, const std::string& marker) {
    auto at = text.find(marker);
    return at == std::string::npos ? "" : text.substr(at + marker.size(), 36);
  }
};

}  // namespace

// What an agent relies on in the list of tools, whatever the list holds: every tool listed
// answers to its name, says what it does, declares every argument it requires, and a tool that
// requires none runs without arguments. (preview_snippet renders a missing text as empty.)
TEST_F(AgentToolsTest, EveryListedToolAnswersToItsNameAndDeclaresItsArguments) {
  auto catalogue = tools.tools();
  ASSERT_FALSE(catalogue.empty());
  std::set<std::string> names;
  for (const auto& tool : catalogue) {
    SCOPED_TRACE(tool.name);
    EXPECT_TRUE(names.insert(tool.name).second) << "listed twice";
    EXPECT_FALSE(tool.description.empty());
    // The three keys are type, properties and required, checked below; a size of 3 leaves no room
    // for another.
    EXPECT_EQ(tool.inputSchema.size(), 3u);
    EXPECT_EQ(tool.inputSchema["type"], "object");
    ASSERT_TRUE(tool.inputSchema["properties"].is_object());
    ASSERT_TRUE(tool.inputSchema["required"].is_array());
    for (const auto& required : tool.inputSchema["required"])
      EXPECT_TRUE(tool.inputSchema["properties"].contains(required.get<std::string>())) << required;

    // Taken anew for each tool, so a failure names the one that changed something.
    auto before = store.modifications();
    ToolResult withNothing = call(tool.name);
    // A tool with required arguments may well answer with an error here, only not with the one for
    // a name that is not known.
    EXPECT_EQ(withNothing.text.find("Unknown tool"), std::string::npos) << withNothing.text;
    if (tool.inputSchema["required"].empty()) {
      EXPECT_FALSE(withNothing.isError) << withNothing.text;
    }
    EXPECT_EQ(store.modifications(), before) << "a call without arguments changed the lists";
  }
  EXPECT_TRUE(names.contains("describe_vesk")) << "the guide agents are told to read first";
}

TEST_F(AgentToolsTest, DispatchAndFailureTexts) {
  // An argument the tool does not know is ignored, and the next line shows that tool names are
  // matched with their case.
  EXPECT_EQ(call("describe_vesk", {{"anything", 1}}), (ToolResult{AgentGuide::text(store.dataFolder()), false}));
  EXPECT_EQ(call("Describe_vesk"), (ToolResult{"Unknown tool \"Describe_vesk\".", true}));
  // A blank string and a value that is not a string both count as missing, so neither gets as far
  // as the lookup that answers for "nope".
  EXPECT_EQ(call("get_workflow", {{"id", "   "}}), (ToolResult{"\"id\" is required.", true}));
  EXPECT_EQ(call("get_workflow", {{"id", 5}}), (ToolResult{"\"id\" is required.", true}));
  EXPECT_EQ(call("get_workflow", {{"id", "nope"}}),
            (ToolResult{"No workflow with id \"nope\". Use list_workflows.", true}));
  std::string specError = "Pass the workflow spec as \"workflow\": {name, nodes, connections}.";
  // None of these ends up as an object: null, a number, a string that parses to an array, a string
  // that is not JSON, and an array itself.
  for (const json& bad : {json(nullptr), json(3), json("[1]"), json("{oops"), json::array()})
    EXPECT_EQ(call("validate_workflow", {{"workflow", bad}}), (ToolResult{specError, true})) << bad;
  // This one is an object, so it gets past the check above and fails only when the spec is read,
  // here without a name. The text must not begin with "Failed: ", the prefix that a failed save
  // carries in the batch test further down.
  auto unreadable = call("validate_workflow", {{"workflow", {{"nodes", json::array()}}}});
  EXPECT_TRUE(unreadable.isError);
  EXPECT_EQ(unreadable.text.rfind("Failed: ", 0), std::string::npos) << "a spec error reaches the agent unchanged";
}

TEST_F(AgentToolsTest, ArgumentReaders) {
  // The value comes back with its spaces; blankness is only tested, nothing is trimmed.
  EXPECT_EQ(AgentTools::requiredString("id", {{"id", " a b "}}), " a b ");
  struct Case {
    const char* in;
    const char* out;
  } keywords[] = {{";;addr", "addr"}, {"; addr", " addr"}, {";", ""}, {"  addr  ", "addr"}, {"a;b", "a;b"}};
  // Outer spaces are trimmed first and then every leading semicolon is dropped, in that order: ";
  // addr" has no outer space to trim, loses its semicolon and keeps the space behind it as "
  // addr". A semicolon inside, as in "a;b", stays, and ";" alone becomes empty.
  for (const auto& c : keywords) EXPECT_EQ(AgentTools::normalizedKeyword(c.in), c.out) << c.in;
  // An agent may send the spec as a string of JSON instead of an object; both give the same spec.
  EXPECT_EQ(AgentTools::workflowSpec({{"workflow", "{\"name\":\"x\"}"}}), (json{{"name", "x"}}));
  // Differs from nlohmann's own dump() in the space before the colon and in the escaped slash. The
  // keys come out sorted, whatever order they were given in.
  EXPECT_EQ(AgentTools::jsonText({{"b", "a/b"}, {"a", 1}}), "{\n  \"a\" : 1,\n  \"b\" : \"a\\/b\"\n}");
}

TEST_F(AgentToolsTest, WorkflowsRoundTrip) {
  EXPECT_EQ(call("validate_workflow", {{"workflow", keywordSpec("Docs", "docs")}}),
            (ToolResult{"Valid. No problems found.", false}));
  EXPECT_EQ(call("validate_workflow", {{"workflow", keywordSpec("Docs", "docs").dump()}}).text,
            "Valid. No problems found.");
  EXPECT_EQ(store.workflows.size(), 1u) << "validating stores nothing";

  // "gh" already belongs to user-1, so this workflow is installed with a problem to fix, while the
  // same spec with "docs" was valid.
  auto created = call("create_workflow", {{"workflow", keywordSpec("Hub", "gh")}});
  ASSERT_FALSE(created.isError) << created.text;
  std::string id = idFrom(created.text, " with id ");
  // Only the first line is compared in full; the wording of the problem at the end is left open.
  EXPECT_EQ(created.text.substr(0, created.text.find('\n')), "Installed workflow \"Hub\" with id " + id + ".");
  EXPECT_NE(created.text.find("\nIt is disabled until the user reviews and approves it in Vesk Launcher \xE2\x86\x92 "
                              "Settings \xE2\x86\x92 Workflows.\nProblems to fix (use update_workflow):\n- "),
            std::string::npos)
      << created.text;
  // A reference into the list, used only before the next call that changes it, as such a change
  // may move or replace the elements.
  const Workflow& stored = store.workflows.back();
  EXPECT_EQ(stored.id, id);
  EXPECT_FALSE(stored.isEnabled);
  EXPECT_TRUE(stored.createdByAgent);
  EXPECT_TRUE(stored.pendingReview);

  json listed = json::parse(call("list_workflows").text)["workflows"];
  // Index 1, because new workflows go behind the user's own and the listing keeps the store's
  // order.
  EXPECT_EQ(listed[1], (json{{"id", id},
                             {"name", "Hub"},
                             {"summary", ""},
                             {"keywords", {"gh"}},
                             {"enabled", false},
                             {"pendingReview", true},
                             {"createdByAgent", true}}));
  EXPECT_FALSE(call("get_workflow", {{"id", id}}).isError);

  // The user approves it; an update puts it back under review at the same place.
  store.workflows.back().isEnabled = true;
  // With both flags set as after an approval, the checks below can tell whether the update really
  // takes the approval back.
  store.workflows.back().pendingReview = false;
  auto updated = call("update_workflow", {{"id", id}, {"workflow", keywordSpec("Docs", "docs")}});
  // No list of problems follows, since "docs" clashes with nothing.
  EXPECT_EQ(updated.text,
            "Updated workflow \"Docs\".\nIt is disabled until the user reviews and approves it in Vesk "
            "Launcher \xE2\x86\x92 Settings \xE2\x86\x92 Workflows.");
  ASSERT_EQ(store.workflows.size(), 2u);
  EXPECT_EQ(store.workflows[1].id, id);
  EXPECT_FALSE(store.workflows[1].isEnabled);
  EXPECT_TRUE(store.workflows[1].pendingReview);

  EXPECT_EQ(call("delete_workflow", {{"id", id}}), (ToolResult{"Deleted workflow \"Docs\".", false}));
  // The second call finds nothing. Its text has no hint to use list_workflows, unlike the one from
  // get_workflow.
  EXPECT_EQ(call("delete_workflow", {{"id", id}}), (ToolResult{"No workflow with id \"" + id + "\".", true}));
}

// Create and update check hotkeys against the launcher's shortcut of the store and the enabled
// workflows, like validate; the workflow is stored all the same, for the agent to fix.
TEST_F(AgentToolsTest, AHotkeyClashIsAProblemToFixNotARefusal) {
  using M = KeyCombo::Modifiers;
  // The command modifier is shown as Ctrl in the answers, so this combination reads "Ctrl+Shift+K"
  // below.
  store.launcherHotkey = KeyCombo{KeyCode::k, M::command | M::shift};
  Workflow userKeys;
  userKeys.id = "user-keys";
  userKeys.name = "User keys";
  // The workflow keeps its default enabled state, which it needs in order to count in the clash
  // with cmd+space below.
  userKeys.addNode(NodeKind::Hotkey{KeyCombo{KeyCode::space, M::command}, HotkeyInput::none}, {});
  store.workflows.push_back(userKeys);
  const auto spec = [](const std::string& shortcut) {
    return json{{"name", "Keys"},
                {"nodes", json::array({{{"id", "h"}, {"type", "hotkey"}, {"shortcut", shortcut}},
                                       {{"id", "u"}, {"type", "openURL"}, {"url", "https://example.org/"}}})},
                {"connections", json::array({{{"from", "h"}, {"to", "u"}}})}};
  };
  const std::string review =
      "\nIt is disabled until the user reviews and approves it in Vesk Launcher \xE2\x86\x92 Settings \xE2\x86\x92 "
      "Workflows.";

  // The modifiers are given in another order than in the launcher's shortcut; the clash must be
  // found by the combination and not by its spelling.
  auto created = call("create_workflow", {{"workflow", spec("shift+cmd+k")}});
  const std::string id = idFrom(created.text, " with id ");
  EXPECT_EQ(created, (ToolResult{"Installed workflow \"Keys\" with id " + id + "." + review +
                                     "\nProblems to fix (use update_workflow):\n- Hotkey Ctrl+Shift+K is the "
                                     "launcher's own shortcut.",
                                 false}));
  ASSERT_EQ(store.workflows.back().id, id);

  // The second kind of clash: the answer names the workflow that already uses the shortcut, so the
  // agent can tell it from the launcher's own.
  EXPECT_EQ(call("update_workflow", {{"id", id}, {"workflow", spec("cmd+space")}}),
            (ToolResult{"Updated workflow \"Keys\"." + review +
                            "\nProblems to fix (use update_workflow):\n- Hotkey Ctrl+Space is also used by 'User "
                            "keys'.",
                        false}));
  // Nobody uses this combination, so the answer ends after the sentence about the review.
  EXPECT_EQ(call("update_workflow", {{"id", id}, {"workflow", spec("opt+space")}}),
            (ToolResult{"Updated workflow \"Keys\"." + review, false}));
}

TEST_F(AgentToolsTest, TheUsersWorkflowsAreReadOnly) {
  auto before = store.workflows;
  // The spec is fine in itself, so the refusal can only come from who made the workflow.
  EXPECT_EQ(
      call("update_workflow", {{"id", "user-1"}, {"workflow", keywordSpec("X", "x")}}),
      (ToolResult{"\"User user-1\" was made by the user; agents can only change workflows they created. Create a new "
                  "one instead.",
                  true}));
  EXPECT_EQ(call("delete_workflow", {{"id", "user-1"}}),
            (ToolResult{"\"User user-1\" was made by the user; agents can only delete workflows they created.", true}));
  EXPECT_EQ(store.workflows, before);
}

TEST_F(AgentToolsTest, SnippetsGoToTheAgentsCollection) {
  // The leading semicolon is dropped and "addr" is stored. The collection's prefix ";" puts it
  // back, so the user still types ";addr".
  auto created = call("create_snippet", {{"name", "Address"}, {"keyword", ";addr"}, {"content", "1 Main St"}});
  ASSERT_FALSE(created.isError) << created.text;
  std::string id = idFrom(created.text, "(id ");
  EXPECT_EQ(created.text,
            "Added snippet \"Address\" (id " + id +
                "); type ;addr to expand it once approved.\n"
                "It is disabled until the user reviews and approves it in Vesk Launcher \xE2\x86\x92 Settings "
                "\xE2\x86\x92 Snippets.");
  // The agents' collection does not exist at the start; the first snippet creates it behind the
  // starter collection.
  ASSERT_EQ(store.snippets.size(), 2u);
  const SnippetCollection& agents = store.snippets.back();
  EXPECT_EQ(agents.id, "agent-snippets");
  EXPECT_EQ(agents.name, "From AI Agents");
  EXPECT_EQ(agents.prefix, ";");
  ASSERT_EQ(agents.snippets.size(), 1u);
  EXPECT_EQ(agents.snippets[0].keyword, "addr");
  EXPECT_FALSE(agents.snippets[0].isEnabled);
  // On by default, because the call did not pass autoExpand.
  EXPECT_TRUE(agents.snippets[0].autoExpands);
  EXPECT_TRUE(agents.snippets[0].createdByAgent && agents.snippets[0].pendingReview);

  // One bad argument in each case. ";" counts as a missing keyword and not as a badly formed one,
  // because nothing is left once the semicolon is dropped.
  struct Refusal {
    json arguments;
    const char* text;
  } refusals[] = {
      {{{"name", "A"}, {"keyword", "a b"}, {"content", "x"}}, "A keyword can't contain spaces."},
      {{{"name", "A"}, {"keyword", ";"}, {"content", "x"}}, "\"keyword\" is required."},
      {{{"name", "A"}, {"keyword", "a"}, {"content", ""}}, "\"content\" is required."},
      {{{"name", " "}, {"keyword", "a"}, {"content", "x"}}, "\"name\" is required."},
  };
  for (const auto& r : refusals)
    EXPECT_EQ(call("create_snippet", r.arguments), (ToolResult{r.text, true})) << r.arguments;
  // Still the one snippet from above: none of the four refusals stored anything.
  EXPECT_EQ(store.snippets.back().snippets.size(), 1u);
}

TEST_F(AgentToolsTest, KeywordClashIsNotedNotRefused) {
  // The starter collection is enabled; give one of its snippets the agents' typed text.
  store.snippets[0].prefix = ";";
  // What counts is the typed text, made of prefix, keyword and suffix. With ";" in front and
  // nothing behind, "sig" becomes ";sig", just what the agents' collection makes of the same
  // keyword.
  store.snippets[0].suffix = "";
  store.snippets[0].snippets[0].keyword = "sig";
  store.snippets[0].snippets[0].isEnabled = true;
  std::string owner = store.snippets[0].snippets[0].name;
  auto clash = call("create_snippet", {{"name", "Sig"}, {"keyword", "sig"}, {"content", "x"}});
  // The note names the snippet that owns the text.
  EXPECT_NE(clash.text.find("\nNote: ;sig is already used by \"" + owner + "\"; consider another keyword."),
            std::string::npos)
      << clash.text;
  // Snippets of a disabled collection no longer count. The "Sig" created just before has the same
  // keyword but is itself disabled until approved, so it raises no note either.
  store.snippets[0].isEnabled = false;
  auto quiet = call("create_snippet", {{"name", "Sig2"}, {"keyword", "sig"}, {"content", "x"}, {"autoExpand", false}});
  EXPECT_EQ(quiet.text.find("Note:"), std::string::npos);
  EXPECT_FALSE(store.snippets.back().snippets.back().autoExpands);
}

TEST_F(AgentToolsTest, SnippetUpdatesAndDeletes) {
  auto created = call("create_snippet", {{"name", "Greeting"}, {"keyword", "hi"}, {"content", "Hello"}});
  std::string id = idFrom(created.text, "(id ");
  // Approved by hand, so the update further down has an approval to take back.
  store.snippets.back().snippets[0].isEnabled = true;
  store.snippets.back().snippets[0].pendingReview = false;

  auto before = store.snippets;
  // The new name is valid and only the keyword is blank. If the name were set before the keyword
  // is checked, the comparison below would find "New".
  EXPECT_EQ(call("update_snippet", {{"id", id}, {"name", "New"}, {"keyword", "   "}}),
            (ToolResult{"A keyword can't be empty or contain spaces.", true}));
  EXPECT_EQ(store.snippets, before) << "a failed update changes no field";

  // The number given as name is ignored as if it were absent, and the keyword was not passed, so
  // both keep their values; only the content changes.
  EXPECT_EQ(call("update_snippet", {{"id", id}, {"content", "Hi there"}, {"name", 3}}),
            (ToolResult{"Updated snippet \"Greeting\". It is disabled until the user approves the change.", false}));
  const Snippet& changed = store.snippets.back().snippets[0];
  EXPECT_EQ(changed.content, "Hi there");
  EXPECT_EQ(changed.keyword, "hi");
  EXPECT_FALSE(changed.isEnabled);
  EXPECT_TRUE(changed.pendingReview);

  std::string starterID = store.snippets[0].snippets[0].id;
  std::string starterName = store.snippets[0].snippets[0].name;
  // No field to change is passed, yet the call is refused: who made the snippet is checked in any
  // case.
  EXPECT_EQ(call("update_snippet", {{"id", starterID}}),
            (ToolResult{"\"" + starterName + "\" was made by the user; agents can only change snippets they created.",
                        true}));
  EXPECT_EQ(call("delete_snippet", {{"id", starterID}}),
            (ToolResult{"\"" + starterName + "\" was made by the user; agents can only delete snippets they created.",
                        true}));
  EXPECT_EQ(call("update_snippet", {{"id", "x"}}), (ToolResult{"No snippet with id \"x\". Use list_snippets.", true}));
  EXPECT_EQ(call("delete_snippet", {{"id", "x"}}), (ToolResult{"No snippet with id \"x\".", true}));
  EXPECT_EQ(call("delete_snippet", {{"id", id}}), (ToolResult{"Deleted snippet \"Greeting\".", false}));
  // Deleting the last snippet leaves its collection in place, so the listing below still has two
  // entries, the second with an empty list.
  EXPECT_TRUE(store.snippets.back().snippets.empty()) << "the agents' collection stays";

  json listed = json::parse(call("list_snippets").text)["collections"];
  EXPECT_EQ(listed.size(), 2u);
  EXPECT_EQ(listed[1], (json{{"id", "agent-snippets"},
                             {"name", "From AI Agents"},
                             {"prefix", ";"},
                             {"enabled", true},
                             {"snippets", json::array()}}));
}

TEST_F(AgentToolsTest, PreviewRendersPlaceholders) {
  // A fill is inserted, but its name is still reported as something the user will be asked for.
  // Without a clipboard argument a marked placeholder stands in. The cursor marker is removed and
  // its distance counted from the end of the result: "ab{cursor}c" leaves 1 character behind it,
  // "{cursor}abc" leaves 3. The literal breaks off after \xB9 because the "c" of "clipboard" is a
  // hex digit and would be read as part of the escape.
  struct Case {
    json arguments;
    std::string text;
  } cases[] = {
      {{{"content", "Dear {fill:Name}, {clipboard}"}, {"fills", {{"Name", "Ann"}}}},
       "Dear Ann, \xE2\x80\xB9"
       "clipboard\xE2\x80\xBA\n(asks the user for: Name)"},
      {{{"content", "ab{cursor}c"}}, "abc\n\n(cursor ends 1 character before the end)"},
      {{{"content", "{cursor}abc"}, {"clipboard", "x"}}, "abc\n\n(cursor ends 3 characters before the end)"},
      {{{"content", "{clipboard}"}, {"clipboard", "pasted"}}, "pasted"},
      {json::object(), ""},
  };
  for (const auto& c : cases)
    EXPECT_EQ(call("preview_snippet", c.arguments), (ToolResult{c.text, false})) << c.arguments;
}

// The calls of one request line over the data folder's files, as vesk-mcp runs them.
class AgentToolBatches : public ::testing::Test {
 protected:
  // The answers come back in the order of the calls, so a test finds each one by the index of its
  // call.
  std::vector<ToolResult> batch(AgentTools& tools, const std::vector<std::pair<std::string, json>>& calls) {
    std::vector<ToolCall> list;
    for (const auto& [name, arguments] : calls) list.push_back(ToolCall{name, arguments});
    return tools.callAll(list);
  }
  NoScripts scripts;
};

// A failing call changes nothing, though the calls before it in the line keep their changes
// in memory: every check comes before the change.
TEST_F(AgentToolBatches, ACallThatFailsInABatchChangesNothing) {
  vesk::testing::TempFolder folder;
  FileAgentStore store(folder.path());
  AgentTools tools{store, scripts};
  auto made = batch(tools, {{"create_snippet", {{"name", "Greeting"}, {"keyword", "hi"}, {"content", "Hello"}}},
                            {"create_workflow", {{"workflow", keywordSpec("Mine", "mine")}}}});
  ASSERT_FALSE(made[0].isError || made[1].isError);
  // The 4 and the 8 are the lengths of the markers "(id " and "with id ", so each cut begins at
  // the first character of the id.
  std::string snippetID = made[0].text.substr(made[0].text.find("(id ") + 4, 36);
  std::string workflowID = made[1].text.substr(made[1].text.find("with id ") + 8, 36);
  // Read after the first batch was written, so it holds the defaults followed by what the agent
  // made. The first entries are therefore not the agent's and serve as the user's own below.
  AgentData stored = store.load();
  std::string usersWorkflow = stored.workflows.front().id;
  std::string usersSnippet = stored.snippets.front().snippets.front().id;
  // The files are compared as bytes, which catches even a rewrite that would load as the same
  // lists but look different on disk.
  std::string snippetsBefore = vesk::testing::contents(folder / "snippets.json");
  std::string workflowsBefore = vesk::testing::contents(folder / "workflows.json");

  // The first call has a valid name and content and fails only on its keyword, so a change made
  // before that check would show up in the file. The others aim at entries of the user, at ids
  // that do not exist, or at a keyword with a space.
  const std::vector<std::pair<std::string, json>> failing = {
      {"update_snippet", {{"id", snippetID}, {"name", "New"}, {"content", "New"}, {"keyword", "   "}}},
      {"update_snippet", {{"id", usersSnippet}, {"name", "New"}}},
      {"update_snippet", {{"id", "x"}}},
      {"delete_snippet", {{"id", usersSnippet}}},
      {"delete_snippet", {{"id", "x"}}},
      {"create_snippet", {{"name", "Spaced"}, {"keyword", "a b"}, {"content", "x"}}},
      {"update_workflow", {{"id", usersWorkflow}, {"workflow", keywordSpec("New", "new")}}},
      {"update_workflow", {{"id", "x"}, {"workflow", keywordSpec("New", "new")}}},
      {"delete_workflow", {{"id", usersWorkflow}}},
      {"delete_workflow", {{"id", "x"}}},
  };
  auto results = batch(tools, failing);
  for (std::size_t i = 0; i < failing.size(); ++i) EXPECT_TRUE(results[i].isError) << failing[i].first << i;
  EXPECT_EQ(vesk::testing::contents(folder / "snippets.json"), snippetsBefore);
  EXPECT_EQ(vesk::testing::contents(folder / "workflows.json"), workflowsBefore);

  // The same line with one good change in the middle keeps exactly that change.
  stored.workflows.pop_back();
  auto mixed = failing;
  // Put in at index 3, so its answer is results[3] and failing calls stand on both sides of it.
  // The deleted workflow was the last in the list, which is why dropping the last entry of stored
  // gives the expected result.
  mixed.insert(mixed.begin() + 3, {"delete_workflow", {{"id", workflowID}}});
  results = batch(tools, mixed);
  EXPECT_EQ(results[3], (ToolResult{"Deleted workflow \"Mine\".", false}));
  // The one good call touches only workflows, so snippets.json must keep its bytes.
  EXPECT_EQ(vesk::testing::contents(folder / "snippets.json"), snippetsBefore);
  EXPECT_EQ(FileAgentStore(folder.path()).load().workflows, stored.workflows);
}

// The batch is written after its last call; when that fails, each call that changed
// something answers with the failure, and the others keep their answers.
TEST_F(AgentToolBatches, WhenTheBatchCannotBeWrittenEveryCallThatChangedSaysSo) {
  vesk::testing::TempFolder folder;
  // A folder path long enough that "snippets.json" fits and the temporary file beside it not.
  std::string data = folder.path().string();
  while (data.size() < 4076) data += "/" + std::string(std::min<std::size_t>(4076 - data.size() - 1, 200), 'd');
  ASSERT_TRUE(std::filesystem::create_directories(data));
  FileAgentStore store(data);
  AgentTools tools{store, scripts};
  // Calls 0 and 3 change the snippets, call 1 is refused and call 2 only reads. At the time of
  // each call nothing has gone wrong yet; the save fails after all four have run, and only then
  // are the answers of 0 and 3 replaced.
  auto results = batch(tools, {{"create_snippet", {{"name", "A"}, {"keyword", "a"}, {"content", "a"}}},
                               {"delete_snippet", {{"id", "x"}}},
                               {"list_snippets", json::object()},
                               {"create_snippet", {{"name", "B"}, {"keyword", "b"}, {"content", "b"}}}});
  for (std::size_t changed : {0u, 3u}) {
    EXPECT_TRUE(results[changed].isError);
    // The reason behind the colon is left open; the start must name the file that could not be
    // saved.
    EXPECT_EQ(results[changed].text.rfind("Failed: could not save snippets.json: ", 0), 0u) << results[changed].text;
  }
  EXPECT_EQ(results[1], (ToolResult{"No snippet with id \"x\".", true}));
  EXPECT_FALSE(results[2].isError);
  EXPECT_FALSE(std::filesystem::exists(std::filesystem::path(data) / "snippets.json"));
  // A failed save must release the lock too, or other users of the folder would be shut out for as
  // long as this store kept it.
  EXPECT_TRUE(DataFolderLock::tryAcquire(data).has_value()) << "the lock went with the batch";
}
