/*
 * Checks how workflows turn into launcher entries, hotkey bindings and validation messages, and
 * what the built-in example workflows contain. Small builders assemble workflows in memory, static
 * WorkflowLibrary functions take them as plain lists, and the results are compared whole, so order
 * and wording count as much as content. The template tests compare nodes and links by position,
 * because ids differ from call to call. One test leaves memory: it runs the downloads script in
 * bash against a temporary home folder and parses the JSON it prints.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <set>

#include <nlohmann/json.hpp>

#include "support/temp_folder.hpp"
#include "workflows/script_runner.hpp"
#include "workflows/workflow_library.hpp"
#include "workflows/workflow_templates.hpp"

using namespace vesk;

namespace {

// Builds an enabled workflow without connections, so validate reports its start nodes as
// unconnected unless it first goes through connected(). The initialiser is positional and
// therefore relies on the field order of Workflow.
Workflow workflowWith(std::string id, std::string name, std::string summary, std::vector<WorkflowNode> nodes) {
  return Workflow{std::move(id), std::move(name), std::move(summary), true, std::move(nodes), {}, {}, false, false};
}

// Every node gets the same position and an empty note. The caller picks the id, which has to be
// distinct within one workflow because connections refer to nodes by id.
WorkflowNode node(std::string id, NodeKind kind) { return WorkflowNode{std::move(id), {80, 80}, std::move(kind), ""}; }

// The empty default title and subtitle matter: entries then falls back to the name and summary of
// the workflow. The argument is required unless a test says otherwise.
NodeKind keyword(std::string word, std::string title = "", std::string subtitle = "",
                 ArgumentRequirement argument = ArgumentRequirement::required) {
  return NodeKind::Keyword{std::move(word), std::move(title), std::move(subtitle), argument};
}

// An empty optional stands for a hotkey node whose shortcut has not been recorded yet.
NodeKind hotkey(std::optional<KeyCombo> combo) { return NodeKind::Hotkey{combo, HotkeyInput::none}; }

// Connects every start node of the workflow to a fresh action node.
Workflow connected(Workflow workflow) {
  // The workflow is taken by value, so the caller's object stays as it was. The new node is held
  // as a copy, which keeps its id usable while connections are being added.
  auto target = workflow.addNode(NodeKind::LargeType{"{query}"}, {0, 0});
  for (const auto& start : workflow.triggers()) workflow.connect(start.id, "out", target.id, ConnectionModifier::none);
  return workflow;
}

}  // namespace

TEST(WorkflowLibraryEntries, OneEntryPerTypedStartNode) {
  // Eight nodes give five entries: the keyword node with an empty word, the hotkey and the URL
  // action yield none. A title or subtitle left empty is filled from the workflow, so k2 shows
  // "Name" and "Summary", while s1 keeps its own title and borrows only the summary.
  auto first = workflowWith(
      "w1", "Name", "Summary",
      {node("k1", keyword("kw", "Title", "Sub", ArgumentRequirement::none)), node("k2", keyword("bare")),
       node("k3", keyword("")), node("h", hotkey(KeyCombo{96, {}})),
       node("s1",
            NodeKind::ScriptFilter{"sf", "Filter title", ScriptLanguage::bash, "x", ArgumentRequirement::required}),
       node("s2", NodeKind::ScriptFilter{"sf2", "", ScriptLanguage::bash, "x", ArgumentRequirement::none}),
       node("l1", NodeKind::ListFilter{"lf", "", {{"i", "t", "s", "a"}}}), node("a", NodeKind::OpenURL{"u"})});
  auto disabled = workflowWith("w2", "Off", "", {node("k", keyword("off"))});
  disabled.isEnabled = false;
  // The spaces around the word must come back untouched in the entry; nothing is trimmed on the
  // way.
  auto second = workflowWith("w3", "Second", "", {node("k", keyword(" spaced "))});

  const std::vector<WorkflowEntry> expected = {
      {"w1", "k1", "kw", "Title", "Sub", ArgumentRequirement::none, "textformat"},
      {"w1", "k2", "bare", "Name", "Summary", ArgumentRequirement::required, "textformat"},
      {"w1", "s1", "sf", "Filter title", "Summary", ArgumentRequirement::required, "line.3.horizontal.decrease.circle"},
      {"w1", "s2", "sf2", "Name", "Summary", ArgumentRequirement::none, "line.3.horizontal.decrease.circle"},
      {"w1", "l1", "lf", "Name", "Summary", ArgumentRequirement::optional, "list.bullet"},
      {"w3", "k", " spaced ", "Second", "", ArgumentRequirement::required, "textformat"},
  };
  // Entries follow the order of the workflows passed in and, within each, the order of its nodes.
  // The disabled workflow in the middle leaves no gap or placeholder.
  auto entries = WorkflowLibrary::entries({first, disabled, second});
  EXPECT_EQ(entries, expected);
  // The entry id joins workflow id and node id, so node ids may repeat across workflows, as "k"
  // does here in the second and third.
  EXPECT_EQ(entries[0].id(), "wf:w1:k1");
  EXPECT_TRUE(WorkflowLibrary::entries({}).empty());
}

TEST(WorkflowLibraryHotkeys, OnlyValidRecordedShortcutsOfEnabledWorkflows) {
  // The three combos separate the cases: key 96 is accepted without modifiers, key 40 is refused
  // alone and accepted once command is held.
  const KeyCombo f5{96, {}};
  const KeyCombo bareK{40, {}};
  const KeyCombo cmdK{40, KeyCombo::Modifiers::command};
  auto workflow = workflowWith("w", "W", "",
                               {node("f5", hotkey(f5)), node("k", hotkey(bareK)), node("none", hotkey(std::nullopt)),
                                node("cmdk", hotkey(cmdK)), node("kw", keyword("x"))});
  auto disabled = workflowWith("off", "Off", "", {node("f5", hotkey(f5))});
  disabled.isEnabled = false;
  auto bindings = WorkflowLibrary::hotkeyBindings({workflow, disabled});
  // Bindings come back in node order and carry both ids, which ties a press to one start node.
  EXPECT_EQ(bindings, (std::vector<HotkeyBinding>{{"w", "f5", f5}, {"w", "cmdk", cmdK}}));
}

TEST(WorkflowLibraryValidate, MessagesPerStartNode) {
  struct Case {
    const char* what;
    Workflow workflow;
    std::vector<std::string> expected;
  };
  // Each row pairs a workflow with its complete message list. Messages follow node order, and for
  // one node the missing keyword or shortcut comes before the missing connection. Rows that use
  // connected() isolate the first kind of message.
  const std::vector<Case> table = {
      {"no start node",
       workflowWith("w", "W", "", {node("a", NodeKind::OpenURL{"u"})}),
       {"Add a Keyword, Hotkey or Filter so the workflow can be started."}},
      {"empty workflow",
       workflowWith("w", "W", "", {}),
       {"Add a Keyword, Hotkey or Filter so the workflow can be started."}},
      {"connected keyword with a space",
       connected(workflowWith("w", "W", "", {node("k", keyword("two words"))})),
       {"Keyword 'two words' cannot contain spaces."}},
      {"tab is no space", connected(workflowWith("w", "W", "", {node("k", keyword("a\tb"))})), {}},
      {"unconnected empty keyword",
       workflowWith("w", "W", "", {node("k", keyword(""))}),
       {"Keyword has no keyword.", "Keyword is not connected to anything."}},
      {"filters",
       workflowWith("w", "W", "",
                    {node("s", NodeKind::ScriptFilter{}), node("l", NodeKind::ListFilter{"a b", "", {}})}),
       {"Script Filter has no keyword.", "Script Filter is not connected to anything.",
        "Keyword 'a b' cannot contain spaces.", "List Filter is not connected to anything."}},
      {"hotkey without shortcut",
       workflowWith("w", "W", "", {node("h", hotkey(std::nullopt))}),
       {"Hotkey has no shortcut recorded.", "Hotkey is not connected to anything."}},
      {"connected hotkey", connected(workflowWith("w", "W", "", {node("h", hotkey(KeyCombo{96, {}}))})), {}},
  };
  // The workflow is also passed as the list of others, so every row shows as well that a workflow
  // does not clash with itself.
  for (const auto& row : table)
    EXPECT_EQ(WorkflowLibrary::validate(row.workflow, {row.workflow}, KeyCombo::defaultHotkey), row.expected)
        << row.what;
}

TEST(WorkflowLibraryValidate, KeywordClashesWithOtherEnabledWorkflows) {
  // The word "b" appears twice and "B" once, to show that repeats are reported once per other
  // workflow and that case makes a different keyword.
  auto mine = connected(workflowWith(
      "mine", "Mine", "",
      {node("1", keyword("b")), node("2", keyword("a")), node("3", keyword("B")), node("4", keyword("b"))}));
  auto other = connected(
      workflowWith("other", "Other", "", {node("1", keyword("a")), node("2", keyword("b")), node("3", keyword("B"))}));
  auto third = connected(workflowWith("third", "Third", "", {node("1", NodeKind::ListFilter{"a", "", {}})}));
  // Messages are grouped by the other workflow, in list order, and sorted by keyword inside a
  // group. The sort puts capitals first: "B", "a", "b", although the nodes are in the order b, a,
  // B, b.
  EXPECT_EQ(WorkflowLibrary::validate(mine, {mine, other, third}, KeyCombo::defaultHotkey),
            (std::vector<std::string>{"Keyword 'B' is also used by 'Other'.", "Keyword 'a' is also used by 'Other'.",
                                      "Keyword 'b' is also used by 'Other'.", "Keyword 'a' is also used by 'Third'."}));
  // The repeated "b" inside one workflow is not reported as a clash.
  EXPECT_TRUE(WorkflowLibrary::validate(mine, {mine}, KeyCombo::defaultHotkey).empty());

  auto disabled = other;
  disabled.isEnabled = false;
  // This copy is enabled and shares the keywords, yet it is skipped because its id matches. The id
  // alone decides what counts as the workflow itself.
  auto sameID = other;
  sameID.id = "mine";
  EXPECT_TRUE(WorkflowLibrary::validate(mine, {disabled, sameID}, KeyCombo::defaultHotkey).empty());

  // Canonically equivalent keywords are the same keyword.
  auto composed = connected(workflowWith("c", "Composed", "", {node("1", keyword("caf\u00e9"))}));
  // The two spellings differ in bytes: one uses U+00E9, the other a plain e followed by U+0301. A
  // bytewise comparison would miss the clash.
  auto decomposed = connected(workflowWith("d", "Decomposed", "", {node("1", keyword("cafe\u0301"))}));
  EXPECT_EQ(WorkflowLibrary::validate(composed, {decomposed}, KeyCombo::defaultHotkey),
            (std::vector<std::string>{"Keyword 'caf\u00e9' is also used by 'Decomposed'."}));
}

// A press reaches one holder: a hotkey that is the launcher's shortcut or an enabled workflow's
// would never start this workflow. Presses are compared as the keyboard tells them apart.
TEST(WorkflowLibraryValidate, HotkeyClashesWithTheLauncherAndOtherEnabledWorkflows) {
  using M = KeyCombo::Modifiers;
  const KeyCombo ctrlSpace = KeyCombo::defaultHotkey;
  // Messages print the command modifier as Ctrl, which is why this combo is expected to read
  // "Ctrl+K".
  const KeyCombo ctrlK{KeyCode::k, M::command};
  const KeyCombo ctrlShiftK{KeyCode::k, M::command | M::shift};
  const KeyCombo altSpace{KeyCode::space, M::option};
  // Adds a bit to the raw modifier number on top of command. The combo must still count as the
  // plain one and print the same way.
  const KeyCombo ctrlSpaceWithStrayBits{KeyCode::space, M{M::command.rawValue | 0x100}};
  const KeyCombo bareK{KeyCode::k, {}};
  // Node ids become h0, h1 and so on, from the vector size before each push. The workflow is
  // connected so that no message about missing connections mixes into the expected lists.
  auto withHotkeys = [](std::string id, std::vector<KeyCombo> combos, bool enabled = true) {
    std::vector<WorkflowNode> nodes;
    for (const auto& combo : combos) nodes.push_back(node("h" + std::to_string(nodes.size()), hotkey(combo)));
    auto workflow = connected(workflowWith(id, "Named " + id, "", std::move(nodes)));
    workflow.isEnabled = enabled;
    return workflow;
  };
  const auto mine = [&](std::vector<KeyCombo> combos) { return withHotkeys("mine", std::move(combos)); };
  struct Case {
    const char* what;
    Workflow workflow;
    std::vector<Workflow> others;
    KeyCombo launcher;
    std::vector<std::string> expected;
  };
  // Launcher clashes come first, then clashes per other workflow in list order, with the shortcuts
  // in the order of the checked workflow. In the last row K, Space, K shrinks to K, Space, so
  // workflow b is reported for K before Space although b lists Space first. Rows about other
  // workflows mostly use altSpace as the launcher shortcut to keep that check silent.
  const std::vector<Case> table = {
      {"the launcher's default shortcut",
       mine({ctrlSpace}),
       {},
       ctrlSpace,
       {"Hotkey Ctrl+Space is the launcher's own shortcut."}},
      {"the launcher's shortcut as its settings name it",
       mine({ctrlSpace, ctrlK}),
       {},
       ctrlK,
       {"Hotkey Ctrl+K is the launcher's own shortcut."}},
      {"stray bits of the modifier number",
       mine({ctrlSpaceWithStrayBits}),
       {},
       ctrlSpace,
       {"Hotkey Ctrl+Space is the launcher's own shortcut."}},
      {"awaiting review, so disabled itself",
       withHotkeys("mine", {ctrlSpace}, false),
       {},
       ctrlSpace,
       {"Hotkey Ctrl+Space is the launcher's own shortcut."}},
      {"another enabled workflow's hotkey",
       mine({ctrlK}),
       {withHotkeys("other", {ctrlK})},
       altSpace,
       {"Hotkey Ctrl+K is also used by 'Named other'."}},
      {"a disabled workflow's hotkey", mine({ctrlK}), {withHotkeys("other", {ctrlK}, false)}, altSpace, {}},
      {"the same key with other modifiers",
       mine({ctrlK, ctrlSpace}),
       {withHotkeys("other", {ctrlShiftK})},
       altSpace,
       {}},
      {"itself, and a record with its id", mine({ctrlK}), {mine({ctrlK}), withHotkeys("mine", {ctrlK})}, altSpace, {}},
      {"a bare key is never registered", mine({bareK}), {withHotkeys("other", {bareK})}, bareK, {}},
      {"once per press, in node order, each other workflow named",
       mine({ctrlK, ctrlSpace, ctrlK}),
       {withHotkeys("a", {ctrlK}), withHotkeys("b", {ctrlSpace, ctrlK, ctrlK})},
       ctrlSpace,
       {"Hotkey Ctrl+Space is the launcher's own shortcut.", "Hotkey Ctrl+K is also used by 'Named a'.",
        "Hotkey Ctrl+K is also used by 'Named b'.", "Hotkey Ctrl+Space is also used by 'Named b'."}},
  };
  for (const auto& row : table)
    EXPECT_EQ(WorkflowLibrary::validate(row.workflow, row.others, row.launcher), row.expected) << row.what;
}

TEST(WorkflowTemplates, TheFourExamples) {
  auto all = WorkflowTemplate::all();
  // Stops the test on a wrong count, since the code below indexes all four elements and the heads
  // table.
  ASSERT_EQ(all.size(), 4u);
  const std::vector<std::tuple<std::string, std::string, std::string>> heads = {
      {"example-uuid", "Copy a UUID", "Generate a UUID and copy it"},
      {"example-github", "GitHub Repository", "Open a GitHub repository by owner/name"},
      {"example-vscode", "Open in VS Code", "Open a folder or file in Visual Studio Code"},
      {"example-downloads", "Recent Downloads", "Browse the newest files in Downloads"},
  };
  for (std::size_t i = 0; i < all.size(); ++i) {
    const auto& workflow = all[i];
    SCOPED_TRACE(workflow.id);
    EXPECT_EQ(std::tie(workflow.id, workflow.name, workflow.summary),
              std::tie(std::get<0>(heads[i]), std::get<1>(heads[i]), std::get<2>(heads[i])));
    EXPECT_TRUE(workflow.isEnabled);
    EXPECT_TRUE(workflow.variables.empty());
    EXPECT_FALSE(workflow.createdByAgent);
    EXPECT_FALSE(workflow.pendingReview);
    for (const auto& each : workflow.nodes) EXPECT_EQ(each.note, "");
    // Validating against the full set also proves that the examples do not clash with one another
    // or with the default launcher shortcut.
    EXPECT_TRUE(WorkflowLibrary::validate(workflow, all, KeyCombo::defaultHotkey).empty());
  }

  // Drops the node ids, which are new on every call, and keeps what is stable: kind and position.
  auto kinds = [](const Workflow& workflow) {
    std::vector<std::pair<NodeKind, CanvasPoint>> out;
    for (const auto& each : workflow.nodes) out.emplace_back(each.kind, each.position);
    return out;
  };
  // (from node index, to node index, modifier) on port "out".
  auto links = [](const Workflow& workflow) {
    std::vector<std::tuple<int, int, ConnectionModifier>> out;
    // Turns a node id into its index so that links can be written as literals. An unknown id gives
    // -1, which matches no expected link and so makes a dangling connection fail the test.
    auto indexOf = [&](const std::string& id) {
      for (std::size_t i = 0; i < workflow.nodes.size(); ++i)
        if (workflow.nodes[i].id == id) return static_cast<int>(i);
      return -1;
    };
    for (const auto& each : workflow.connections) {
      EXPECT_EQ(each.fromPort, "out");
      out.emplace_back(indexOf(each.from), indexOf(each.to), each.modifier);
    }
    return out;
  };
  using P = std::vector<std::pair<NodeKind, CanvasPoint>>;
  using L = std::vector<std::tuple<int, int, ConnectionModifier>>;
  const auto none = ConnectionModifier::none;
  const auto command = ConnectionModifier::command;

  EXPECT_EQ(
      kinds(all[0]),
      (P{{keyword("uuid", "Copy a new UUID", "Generates a UUID and copies it", ArgumentRequirement::none), {60, 80}},
         {NodeKind::RunScript{ScriptLanguage::bash, "uuidgen | tr -d '\\n'"}, {330, 80}},
         {NodeKind::CopyToClipboard{"{query}", false}, {600, 40}},
         {NodeKind::Notification{"UUID copied", "{query}"}, {600, 140}}}));
  // The length shows that the script holds a backslash and an n as two characters for tr to
  // interpret; a real line break in their place would make it 19.
  EXPECT_EQ(std::get<NodeKind::RunScript>(all[0].nodes[1].kind.payload).script.size(), 20u);
  // The script node feeds two nodes, so one run both fills the clipboard and shows the
  // notification.
  EXPECT_EQ(links(all[0]), (L{{0, 1, none}, {1, 2, none}, {1, 3, none}}));

  EXPECT_EQ(kinds(all[1]),
            (P{{keyword("repo", "Open GitHub repository", "owner/name — hold Ctrl to open its issues"), {60, 100}},
               {NodeKind::OpenURL{"https://github.com/{query}"}, {340, 40}},
               {NodeKind::OpenURL{"https://github.com/{query}/issues"}, {340, 170}}}));
  // The start node has two links from the same port; the modifier alone decides whether the
  // repository or its issues page opens.
  EXPECT_EQ(links(all[1]), (L{{0, 1, none}, {0, 2, command}}));

  EXPECT_EQ(kinds(all[2]), (P{{keyword("code", "Open in VS Code", "Path to a folder or file"), {60, 80}},
                              {NodeKind::OpenFile{"{query}", "code.desktop"}, {340, 80}}}));
  EXPECT_EQ(links(all[2]), (L{{0, 1, none}}));

  EXPECT_EQ(kinds(all[3]),
            (P{{NodeKind::ScriptFilter{"dl", "Recent Downloads", ScriptLanguage::bash,
                                       WorkflowTemplate::kDownloadListScript, ArgumentRequirement::optional},
                {60, 100}},
               {NodeKind::OpenFile{"{query}", ""}, {340, 40}},
               {NodeKind::RevealInFinder{"{query}"}, {340, 170}}}));
  EXPECT_EQ(links(all[3]), (L{{0, 1, none}, {0, 2, command}}));
}

// The Recent Downloads filter, run for real over a Downloads folder: newest first, hidden files
// left out, the query matched in any case, names that need JSON escaping kept whole, at most 20.
TEST(WorkflowTemplates, RecentDownloadsListsTheNewestMatchingFilesAsScriptFilterJSON) {
  vesk::testing::TempFolder home;
  const std::filesystem::path downloads = home / "Downloads";
  std::filesystem::create_directories(downloads);
  const auto write = [&](const std::string& name, int minutesAgo) {
    // The temporary stream is closed at the end of this statement, before the time is set below. A
    // later flush would overwrite that time with the current one.
    std::ofstream(downloads / name) << name;
    std::filesystem::last_write_time(downloads / name,
                                     std::filesystem::file_time_type::clock::now() - std::chrono::minutes(minutesAgo));
  };
  write("Report.PDF", 3);
  write("a \"quoted\" \\ name.txt", 2);
  write("newest.txt", 1);
  // Being the newest file of all, it would head the list if hidden files were not skipped.
  write(".hidden", 0);
  // With these 25 there are 28 visible files, enough to reach the limit of 20. Their ages run from
  // 100 to 124 minutes, so they sort behind the three named files, with "old 0.log" first among
  // them.
  for (int i = 0; i < 25; ++i) write("old " + std::to_string(i) + ".log", 100 + i);

  const auto titles = [&](const std::string& query) {
    // HOME points at the temporary folder, so the script lists the files written above instead of
    // the real Downloads.
    ScriptResult result = ProcessScriptRunner().run(ScriptLanguage::bash, WorkflowTemplate::kDownloadListScript, query,
                                                    {{"HOME", home.path().string()}}, 30);
    EXPECT_EQ(result.exitCode, 0) << result.stderr;
    const nlohmann::json items = nlohmann::json::parse(result.stdout).at("items");
    std::vector<std::string> out;
    for (const auto& item : items) {
      // The title is the bare file name while arg is the full path, which is what {query} needs to
      // hold for the nodes that open or reveal the file.
      EXPECT_EQ(item.at("arg"), (downloads / item.at("title").get<std::string>()).string());
      EXPECT_EQ(item.at("icon").at("type"), "fileicon");
      out.push_back(item.at("title"));
    }
    return out;
  };
  // The two queries test case folding both ways: a lower-case query against a capitalised name,
  // then an upper-case query against a lower-case one.
  EXPECT_EQ(titles("rep"), (std::vector<std::string>{"Report.PDF"}));
  EXPECT_EQ(titles("QUOTED"), (std::vector<std::string>{"a \"quoted\" \\ name.txt"}));
  const std::vector<std::string> all = titles("");
  // Has to stop the test on failure, because the next check reads four elements from the start of
  // the list.
  ASSERT_EQ(all.size(), 20u);
  EXPECT_EQ((std::vector<std::string>(all.begin(), all.begin() + 4)),
            (std::vector<std::string>{"newest.txt", "a \"quoted\" \\ name.txt", "Report.PDF", "old 0.log"}));
  // Without a match the script must still exit with 0 and print JSON with an "items" key, or the
  // helper would report a failure.
  EXPECT_TRUE(titles("nothing like it").empty());
}

TEST(WorkflowTemplates, EveryCallHasTheSameWorkflowIDsAndFreshNodeIDs) {
  auto first = WorkflowTemplate::all();
  auto second = WorkflowTemplate::all();
  std::set<std::string> seen;
  for (std::size_t i = 0; i < first.size(); ++i) {
    EXPECT_EQ(first[i].id, second[i].id);
    // Equal node counts are required before the loop below may index both vectors with the same n.
    ASSERT_EQ(first[i].nodes.size(), second[i].nodes.size());
    for (std::size_t n = 0; n < first[i].nodes.size(); ++n) EXPECT_NE(first[i].nodes[n].id, second[i].nodes[n].id);
    for (std::size_t c = 0; c < first[i].connections.size(); ++c)
      EXPECT_NE(first[i].connections[c].id, second[i].connections[c].id);
    EXPECT_EQ(WorkflowTemplate::all()[i].id, WorkflowTemplate::all()[i].id);
  }
  // Each named factory must yield the workflow id found in the combined list.
  EXPECT_EQ(WorkflowTemplate::copyUUID().id, "example-uuid");
  EXPECT_EQ(WorkflowTemplate::githubRepository().id, "example-github");
  EXPECT_EQ(WorkflowTemplate::openInVSCode().id, "example-vscode");
  EXPECT_EQ(WorkflowTemplate::recentDownloads().id, "example-downloads");

  // The examples give the launcher four entries.
  auto entries = WorkflowLibrary::entries(first);
  ASSERT_EQ(entries.size(), 4u);
  // The node id is read from the same call that produced the entries, as another call would give a
  // different one. The subtitle is the workflow summary, since a script filter supplies only a
  // title.
  EXPECT_EQ(entries[3], (WorkflowEntry{"example-downloads", first[3].nodes[0].id, "dl", "Recent Downloads",
                                       "Browse the newest files in Downloads", ArgumentRequirement::optional,
                                       "line.3.horizontal.decrease.circle"}));
}
