// What the model does when another program writes the shared files, and its folders,
// clipboard images, review and theme.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "foundation/data_folder_lock.hpp"
#include "model_fixture.hpp"
#include "support/unusual_entries.hpp"
#include "workflows/child_process.hpp"

namespace vesk::testing {
namespace {

using Workflows = std::vector<Workflow>;
using Collections = std::vector<SnippetCollection>;

// Runs an AppModel against files that the test writes behind its back, as another program would.
// The first call of model() builds it, so files written earlier are read at its start, while later
// ones reach it through watcher_.change() or when it saves. Time moves only by
// scheduler_.advance(): a reload comes 300 ms after the last folder event, a save of workflows or
// snippets 400 ms after an edit. Inodes show whether a file was written again, even with the same
// content.
unsigned modeOf(const std::filesystem::path& path) {
  struct stat info {};
  ::stat(path.c_str(), &info);
  // The mask keeps the set-id and sticky bits too, so a comparison with 0700 also fails when one
  // of those is set.
  return info.st_mode & 07777;
}

// Disabled and pending review, so it counts in pendingReviewCount() until it is approved. The same
// id gives an equal record each time, which lets tests compare whole lists.
Workflow agentWorkflow(const std::string& id) {
  Workflow w;
  w.id = id;
  w.name = "From an agent " + id;
  w.isEnabled = false;
  w.createdByAgent = true;
  w.pendingReview = true;
  return w;
}

// Another program's atomic write of a shared file.
template <class T>
void writeAsAnotherProgram(const std::filesystem::path& folder, const std::string& name, const T& value) {
  // The write goes past the model, which still holds its old list and its old idea of what was
  // last saved.
  JSONFileStore<T>(name, folder).save(value);
}

template <class T>
std::optional<T> readFile(const std::filesystem::path& folder, const std::string& name) {
  // A new store for each call reads the disk and not what the model has in memory.
  return JSONFileStore<T>(name, folder).load();
}

using ModelOutside = ModelTest;

TEST_F(ModelOutside, AnAgentsWorkflowIsAdoptedAndItsFileLeftAsItIs) {
  auto& m = model();
  Workflows onDisk = m.workflows.get();
  onDisk.push_back(agentWorkflow("AGENT"));
  writeAsAnotherProgram(folder(), "workflows.json", onDisk);
  auto agentsWrite = inode("workflows.json");

  watcher_.change();
  // One millisecond short of the 300 ms wait nothing may be adopted; the next step of 1 ms
  // completes it.
  scheduler_.advance(299ms);
  EXPECT_EQ(m.pendingReviewCount(), 0);
  scheduler_.advance(1ms);
  EXPECT_EQ(m.workflows.get(), onDisk);
  EXPECT_EQ(m.lastSavedWorkflows(), onDisk);
  EXPECT_EQ(m.pendingReviewCount(), 1);
  ASSERT_NE(m.engine().workflow("AGENT"), nullptr);

  // Long enough for a save to come due, had the adoption been treated as an edit. Writing back
  // would give the file a new inode and raise another folder event.
  scheduler_.advance(400ms);
  EXPECT_EQ(inode("workflows.json"), agentsWrite) << "the file holds what was adopted: it is not written again";
  EXPECT_EQ(readFile<Workflows>(folder(), "workflows.json"), onDisk);

  // An event without a change in content must lead neither to an adoption nor to a write.
  watcher_.change();
  scheduler_.advance(5s);
  EXPECT_EQ(inode("workflows.json"), agentsWrite);
  EXPECT_EQ(m.workflows.get(), onDisk);
}

TEST_F(ModelOutside, FiveEventsInQuickSuccessionReloadOnce) {
  auto& m = model();
  Workflows examples = m.workflows.get();
  Workflows first = {agentWorkflow("ONE")};
  // The events come at 0, 100, 200, 300 and 400 ms and the file is written at 200. Each event
  // starts the wait afresh: if the first one's wait ran on, the reload at 300 would already adopt
  // the file. At 500 the examples still stand, and 400 + 300 = 700 brings the one reload.
  for (int i = 0; i < 5; ++i) {
    watcher_.change();
    scheduler_.advance(100ms);
    if (i == 1) writeAsAnotherProgram(folder(), "workflows.json", first);
  }
  EXPECT_EQ(m.workflows.get(), examples) << "still waiting for the folder to settle";
  scheduler_.advance(200ms);
  // Examples that were never saved count as deleted by the agent, unchanged here.
  EXPECT_EQ(m.workflows.get(), first);
}

TEST_F(ModelOutside, AnEditInsideItsDebounceSurvivesAnAdoption) {
  auto& m = model();
  auto examples = m.workflows.get();
  // This edit is in memory only when the outside write arrives. The merge has to compare both
  // sides with the last saved list: workflow 0 changed here, workflow 1 changed on disk, AGENT
  // added on disk, and all three must survive.
  m.updateWorkflow(examples[0].id, [](Workflow& w) { w.name = "Edited here"; });

  Workflows onDisk = examples;
  onDisk[1].summary = "Changed by the agent";
  onDisk.push_back(agentWorkflow("AGENT"));
  writeAsAnotherProgram(folder(), "workflows.json", onDisk);
  watcher_.change();
  scheduler_.advance(300ms);

  ASSERT_EQ(m.workflows->size(), examples.size() + 1);
  EXPECT_EQ(m.workflows.get()[0].name, "Edited here");
  EXPECT_EQ(m.workflows.get()[1].summary, "Changed by the agent");
  EXPECT_EQ(m.workflows->back().id, "AGENT");
  // This reaches 700 ms after the edit, past the save's delay whether it is counted from the edit
  // at 0 or the adoption at 300.
  scheduler_.advance(400ms);
  EXPECT_EQ(readFile<Workflows>(folder(), "workflows.json"), m.workflows.get());
}

TEST_F(ModelOutside, FilesEqualToWhatIsKnownAreNotAdopted) {
  auto& m = model();
  // Equal to the last save, while the model has moved on: the unsaved edit stays.
  m.updateWorkflow(m.workflows->front().id, [](Workflow& w) { w.name = "Unsaved"; });
  // Taken alone the file differs from the model, and adopting it would undo the edit. It equals
  // the last save, though, which shows that nobody else changed anything.
  writeAsAnotherProgram(folder(), "workflows.json", m.lastSavedWorkflows());
  watcher_.change();
  scheduler_.advance(300ms);
  EXPECT_EQ(m.workflows->front().name, "Unsaved");
  // 300 + 100 ms is the edit's own 400 ms delay: the ignored reload has neither dropped nor
  // postponed the save.
  scheduler_.advance(100ms);
  EXPECT_EQ(readFile<Workflows>(folder(), "workflows.json")->front().name, "Unsaved");

  // Equal to the model, different from the last save: nothing moves, not even the last save.
  Workflows mine = m.workflows.get();
  Collections collections = m.snippetCollections.get();
  collections[0].name = "Renamed";
  m.snippetCollections.set(collections);
  writeAsAnotherProgram(folder(), "snippets.json", collections);
  watcher_.change();
  scheduler_.advance(300ms);
  // Only 300 ms have passed since the edit, so the model's own save has not run yet and the last
  // save is still the starter collection.
  EXPECT_EQ(m.lastSavedSnippets(), std::vector{SnippetCollection::starter()});
  EXPECT_EQ(m.snippetCollections.get(), collections);
}

TEST_F(ModelOutside, ADamagedFileAtReloadIsSetAsideAndRewrittenFromMemory) {
  auto& m = model();
  m.updateWorkflow(m.workflows->front().id, [](Workflow& w) { w.name = "Mine"; });
  // Saves the edit first, so that the damage below hits a file the model has already written.
  scheduler_.advance(400ms);
  put(file("workflows.json"), "[[[ broken");
  watcher_.change();
  scheduler_.advance(300ms);
  EXPECT_EQ(contents(file("workflows.json.corrupt")), "[[[ broken");
  // No further 400 ms pass before this read, so the rewrite does not wait for the usual save
  // delay.
  EXPECT_EQ(readFile<Workflows>(folder(), "workflows.json"), m.workflows.get()) << "written again at once";
  ASSERT_EQ(m.setAsideFiles->size(), 1u);
  EXPECT_EQ(m.setAsideFiles->front().copy, file("workflows.json.corrupt"));
}

// One JSON-RPC request. dump() without an indent puts it on a single line, which matters because
// the caller ends each message with a line break.
std::string toolCall(int id, const std::string& tool, const nlohmann::json& arguments) {
  return nlohmann::json{
      {"jsonrpc", "2.0"}, {"id", id}, {"method", "tools/call"}, {"params", {{"name", tool}, {"arguments", arguments}}}}
      .dump();
}

TEST_F(ModelOutside, AVeskMcpChangeAfterADamagedFileKeepsTheUsersWorkflows) {
  auto& m = model();
  m.workflows.set({agentWorkflow("USER-1"), agentWorkflow("USER-2")});
  scheduler_.advance(400ms);
  put(file("workflows.json"), "{\"damaged\":");
  watcher_.change();
  // The reload sets the damaged file aside and writes the two workflows back before the tool
  // starts; the tool can only add to what it finds on disk.
  scheduler_.advance(300ms);

  nlohmann::json spec = {{"name", "Agent made"},
                         {"nodes", {{{"id", "k"}, {"type", "keyword"}, {"keyword", "am"}}}},
                         {"connections", nlohmann::json::array()}};
  put(file("input"), toolCall(1, "create_workflow", {{"workflow", spec}}) + "\n");
  // The shell gets the program as $0 and the input file as $1, so neither path needs quoting
  // inside the script. With exec the program takes the shell's place and the exit code is its own.
  auto result = execute("/bin/sh", {"-c", "exec \"$0\" < \"$1\"", VESK_MCP_BINARY, file("input").string()},
                        {{"VESK_DATA_DIR", folder().string()}}, std::nullopt, 60);
  ASSERT_EQ(result.exitCode, 0) << result.stderr;
  auto onDisk = readFile<Workflows>(folder(), "workflows.json");
  ASSERT_TRUE(onDisk);
  ASSERT_EQ(onDisk->size(), 3u) << result.stdout;
  EXPECT_EQ((*onDisk)[0].id, "USER-1");
  EXPECT_EQ((*onDisk)[1].id, "USER-2");
  EXPECT_EQ((*onDisk)[2].name, "Agent made");
}

TEST_F(ModelOutside, AQuitLeavesSharedFilesThatNobodyChangedAlone) {
  SnippetCollection mine;
  mine.id = "C-1";
  mine.snippets.push_back(Snippet{"S-1", "Sig", "sig", "Best", true, true, false, false});
  // Both files are written before model() is first called, so they are what it reads at its start
  // and takes as last saved.
  writeAsAnotherProgram(folder(), "snippets.json", Collections{mine});
  writeAsAnotherProgram(folder(), "workflows.json", Workflows{agentWorkflow("W-1")});
  auto& m = model();
  auto snippetsFile = inode("snippets.json");
  auto workflowsFile = inode("workflows.json");
  m.saveAll();
  EXPECT_EQ(inode("snippets.json"), snippetsFile) << "read at start, unchanged since";
  EXPECT_EQ(inode("workflows.json"), workflowsFile);

  m.updateWorkflow("W-1", [](Workflow& w) { w.name = "Renamed"; });
  scheduler_.advance(400ms);
  auto ours = inode("workflows.json");
  EXPECT_NE(ours, workflowsFile);
  // The second quit meets a file the model wrote itself. That save has to count as the known
  // state, or each quit would write the file again.
  m.saveAll();
  EXPECT_EQ(inode("workflows.json"), ours) << "written by us, unchanged since";
  EXPECT_EQ(inode("snippets.json"), snippetsFile);
}

TEST_F(ModelOutside, AQuitWritesAMissingFileAndMergesAnOutsideChange) {
  writeAsAnotherProgram(folder(), "snippets.json", Collections{SnippetCollection::starter()});
  writeAsAnotherProgram(folder(), "workflows.json", Workflows{agentWorkflow("W-1")});
  auto& m = model();
  // Neither change reaches the model before the quit: the watcher has not fired.
  std::filesystem::remove(file("snippets.json"));
  // W-2 is known to the disk alone and the new name of W-1 to the model alone. The clock does not
  // move before saveAll(), so it has to look at the file itself and merge, or one of the two would
  // be lost.
  writeAsAnotherProgram(folder(), "workflows.json", Workflows{agentWorkflow("W-1"), agentWorkflow("W-2")});
  m.updateWorkflow("W-1", [](Workflow& w) { w.name = "Renamed"; });
  m.saveAll();
  EXPECT_EQ(readFile<Collections>(folder(), "snippets.json"), m.snippetCollections.get());
  auto onDisk = readFile<Workflows>(folder(), "workflows.json");
  ASSERT_TRUE(onDisk);
  ASSERT_EQ(ids(*onDisk), (std::vector<std::string>{"W-1", "W-2"}));
  EXPECT_EQ((*onDisk)[0].name, "Renamed");
}

TEST_F(ModelOutside, ASaveWaitsForAnotherWriterWithoutBlocking) {
  auto& m = model();
  // The test holds the folder's lock when the save comes due at 400 ms; the save must come back
  // without writing, as a blocking wait would hang this one thread for good.
  auto held = DataFolderLock::acquire(folder());
  m.updateWorkflow(m.workflows->front().id, [](Workflow& w) { w.name = "Later"; });
  scheduler_.advance(400ms);
  EXPECT_FALSE(exists("workflows.json")) << "the lock is another process's";
  // Assigning over `held` gives up the lock on the model's folder. The save tries again by itself
  // within the next 50 ms, without a new edit.
  held = DataFolderLock::acquire(folder() / "elsewhere-that-does-not-exist");
  scheduler_.advance(50ms);
  EXPECT_EQ(readFile<Workflows>(folder(), "workflows.json")->front().name, "Later");
}

TEST_F(ModelOutside, UnsafeNamesTouchNothingOutsideTheirFolders) {
  auto& m = model();
  // Refused are an empty id, the two dot names and ids with a slash. Taken from the Workflows
  // folder, "../x" would be x in the data folder, which is why that path is checked below.
  for (const char* id : {"../x", "a/b", "..", ".", ""}) EXPECT_FALSE(m.workflowDirectory(id)) << id;
  EXPECT_FALSE(std::filesystem::exists(folder() / "x"));
  EXPECT_FALSE(std::filesystem::exists(folder() / "Workflows" / "a"));
  auto safe = m.workflowDirectory("GOOD-ID");
  ASSERT_TRUE(safe);
  EXPECT_TRUE(std::filesystem::is_directory(*safe));
  EXPECT_EQ(safe->parent_path(), folder() / "Workflows");

  put(folder() / "x.png", "not ours");
  ClipboardItem escaping{"E", ClipboardKind::image, "Image"};
  // Seen from the Clipboard folder this name is the x.png just written. It is tried in three ways:
  // looking the file up, deleting the image directly, and clearing a history that holds the entry.
  escaping.imageFile = "../x.png";
  EXPECT_FALSE(m.clipboardImageFile(escaping));
  m.deleteClipboardImage(escaping);
  m.clipboardHistory.modify([&](ClipboardHistory& h) { h.add(escaping, 200); });
  m.clearClipboardHistory(false);
  EXPECT_EQ(contents(folder() / "x.png"), "not ours");
}

TEST_F(ModelOutside, LinksWhereItsFoldersShouldBeAreSetAsideNotWrittenThrough) {
  TempFolder outside;
  ::chmod(outside.path().c_str(), 0755);
  // The links stand before the model is built, so it finds them where it expects its own folders.
  std::filesystem::create_directory_symlink(outside.path(), file("Clipboard"));
  std::filesystem::create_directory_symlink(outside.path(), file("Workflows"));
  auto& m = model();
  EXPECT_EQ(m.clipboardImageDirectory(), file("Clipboard"));
  EXPECT_EQ(m.workflowDirectory("ID"), folder() / "Workflows" / "ID");
  // By now Workflows is a real folder and this link is made inside it, so the check has to be made
  // for a workflow's folder at the time it is asked for, not just once at the start.
  std::filesystem::create_directory_symlink(outside.path(), folder() / "Workflows" / "LINKED");
  EXPECT_EQ(m.workflowDirectory("LINKED"), folder() / "Workflows" / "LINKED");

  for (const char* made : {"Clipboard", "Workflows", "Workflows/ID", "Workflows/LINKED"}) {
    EXPECT_EQ(entryType(file(made)), unsigned{S_IFDIR}) << made;
    EXPECT_EQ(modeOf(file(made)), 0700u) << made;
  }
  // The copies are listed in the order the links were met, and each is still a link: the link
  // itself was renamed, not the folder it points to.
  std::vector<std::filesystem::path> copies;
  for (const auto& setAside : m.setAsideFiles.get()) {
    EXPECT_EQ(entryType(*setAside.copy), unsigned{S_IFLNK});
    copies.push_back(*setAside.copy);
  }
  EXPECT_EQ(copies, (std::vector{file("Clipboard.corrupt"), file("Workflows.corrupt"),
                                 folder() / "Workflows" / "LINKED.corrupt"}));
  // The outside folder was given 0755 on purpose: a chmod to 0700 that followed the link would
  // show here.
  EXPECT_EQ(modeOf(outside.path()), 0755u) << "the folder outside is left as it was";
  EXPECT_TRUE(std::filesystem::is_empty(outside.path()));
}

TEST_F(ModelOutside, ImagesGoWithTheEntriesThatLeaveTheHistory) {
  auto& m = model();
  // Pinned entries do not count towards the 2: after NEW the history keeps PINNED, MID and NEW,
  // and only OLD goes, with its image.
  m.settings.modify([](AppSettings& s) { s.clipboard.maxItems = 2; });
  auto image = [&](const std::string& id, bool pinned) {
    ClipboardItem item{id, ClipboardKind::image, "Image " + id};
    item.imageFile = id + ".png";
    item.pinned = pinned;
    // The date comes from the fake clock, and the steps of 1 s between the entries give each a
    // date of its own.
    item.date = scheduler_.now();
    put(*m.clipboardImageDirectory() / *item.imageFile, "png");
    return item;
  };
  m.addClipboardItem(image("PINNED", true));
  scheduler_.advance(1s);
  m.addClipboardItem(image("OLD", false));
  scheduler_.advance(1s);
  m.addClipboardItem(image("MID", false));
  scheduler_.advance(1s);
  m.addClipboardItem(image("NEW", false));
  auto images = folder() / "Clipboard";
  EXPECT_FALSE(std::filesystem::exists(images / "OLD.png"));
  EXPECT_TRUE(std::filesystem::exists(images / "MID.png"));

  scheduler_.advance(2s);  // the history's own save
  auto saved = inode("clipboard.json");
  int changes = 0;
  auto counting = m.clipboardHistory.subscribe([&](const ClipboardHistory&) { ++changes; });
  // Nothing is over the limit here, so pruning must not publish the history, which would bring a
  // needless save as well.
  m.pruneClipboard();
  scheduler_.advance(2s);
  EXPECT_EQ(changes, 1) << "only the value handed to the new subscriber";
  EXPECT_EQ(inode("clipboard.json"), saved);

  // With true the pinned entries stay, and their images with them.
  m.clearClipboardHistory(true);
  EXPECT_TRUE(std::filesystem::exists(images / "PINNED.png"));
  EXPECT_FALSE(std::filesystem::exists(images / "NEW.png"));
}

TEST_F(ModelOutside, ApprovingEnablesAndClearsTheMarkOnce) {
  Collections collections = {SnippetCollection::starter()};
  Snippet fromAgent;
  fromAgent.id = "S1";
  fromAgent.isEnabled = false;
  fromAgent.pendingReview = true;
  collections[0].snippets.push_back(fromAgent);
  writeAsAnotherProgram(folder(), "snippets.json", collections);
  writeAsAnotherProgram(folder(), "workflows.json", Workflows{agentWorkflow("W1")});
  auto& m = model();
  // One snippet and one workflow: the count covers both kinds.
  EXPECT_EQ(m.pendingReviewCount(), 2);

  int changes = 0;
  auto counting = m.snippetCollections.subscribe([&](const Collections&) { ++changes; });
  m.approveSnippet("S1");
  EXPECT_EQ(changes, 3) << "the current value, then the mark, then enabling";
  EXPECT_EQ(m.pendingReviewCount(), 1);
  m.approveWorkflow("W1");
  EXPECT_EQ(m.pendingReviewCount(), 0);
  EXPECT_TRUE(m.workflows->front().isEnabled);
  scheduler_.advance(400ms);
  auto stored = readFile<Collections>(folder(), "snippets.json");
  EXPECT_TRUE(stored->front().snippets.back().isEnabled);
  EXPECT_FALSE(stored->front().snippets.back().pendingReview);

  // A repeated approval publishes twice again, for the mark and for enabling, and the unknown id
  // not at all: 3 + 2 + 0 = 5.
  m.approveSnippet("S1");
  m.approveSnippet("NO-SUCH-ID");
  EXPECT_EQ(changes, 5) << "an approved snippet is written again, unchanged; a missing id changes nothing";
}

TEST_F(ModelOutside, WritersByIdDropTheWriteWhenTheRecordIsGone) {
  auto& m = model();
  // A copy, so it serves as the expected value after the refused writes, and the reference to its
  // first workflow below outlives the removal of a node.
  auto before = m.workflows.get();
  EXPECT_FALSE(m.updateWorkflow("GONE", [](Workflow& w) { w.name = "x"; }));
  EXPECT_FALSE(m.updateNode(before[0].id, "GONE", [](WorkflowNode&) {}));
  // The node exists but the workflow named does not, so a search for the node in other workflows
  // would be caught here.
  EXPECT_FALSE(m.removeNode("GONE", before[0].nodes[0].id));
  EXPECT_FALSE(m.updateSnippet("GONE", [](Snippet&) {}));
  EXPECT_FALSE(m.updateCustomTheme("GONE", [](Theme&) {}));
  EXPECT_EQ(m.workflows.get(), before);

  auto& first = before[0];
  ASSERT_FALSE(first.connections.empty());
  // The node is taken from the end of a connection, so at least that connection has to go with it;
  // one left behind would point to a missing node.
  std::string node = first.connections[0].to;
  ASSERT_TRUE(m.removeNode(first.id, node));
  for (const auto& connection : m.workflows->front().connections) {
    EXPECT_NE(connection.to, node);
    EXPECT_NE(connection.from, node);
  }
  std::string snippet = m.snippetCollections->front().snippets.front().id;
  ASSERT_TRUE(m.removeSnippet(snippet));
  EXPECT_FALSE(m.updateSnippet(snippet, [](Snippet&) {}));
}

TEST_F(ModelOutside, ADeletedCustomThemeFallsBackToTheDefault) {
  auto& m = model();
  // A copy of the theme in use with its own id and name, so the id alone tells which theme is
  // active.
  Theme mine = m.activeTheme();
  mine.id = "mine";
  mine.name = "Mine";
  m.customThemes.set({mine});
  m.settings.modify([](AppSettings& s) { s.themeID = "mine"; });
  EXPECT_EQ(m.activeTheme().id, "mine");
  // The theme removed is the one the settings have chosen; the fallback holds at once, with no
  // step of the clock.
  ASSERT_TRUE(m.removeCustomTheme("mine"));
  EXPECT_EQ(m.activeTheme().id, "liquid-glass");
}

TEST_F(ModelOutside, WithoutAWatcherNothingIsReloaded) {
  // Set before model() is first called, because the model asks for its watch while it is being
  // built.
  watcher_.refuses = true;
  auto& m = model();
  EXPECT_FALSE(m.isWatchingDataFolder());
  Workflows examples = m.workflows.get();
  writeAsAnotherProgram(folder(), "workflows.json", Workflows{agentWorkflow("A")});
  // The event is raised all the same, and 1 s is well past the 300 ms wait: a refused watch must
  // leave no reload behind.
  watcher_.change();
  scheduler_.advance(1s);
  EXPECT_EQ(m.workflows.get(), examples);
}

}  // namespace
}  // namespace vesk::testing
