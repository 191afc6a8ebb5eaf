/*
 * Checks the file and memory agent stores by what load() gives, what modify() writes and what
 * stays as it was when a step fails. The file store works in a TempFolder, and its results are
 * read from outside: the bytes on disk, the names in the folder, or a second FileAgentStore on the
 * same folder, so nothing the first store keeps in memory can hide a missing write. The tests also
 * take or try DataFolderLock themselves to see when the store holds it. The memory store must keep
 * the same all-or-nothing rule for changes and refuse the same folder names.
 */
#include <gtest/gtest.h>

#include "support/file_bytes.hpp"

#include <fstream>
#include <sstream>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "agents/file_agent_store.hpp"
#include "agents/memory_agent_store.hpp"
#include "foundation/data_folder_lock.hpp"
#include "support/folder_names.hpp"
#include "support/temp_folder.hpp"
#include "workflows/workflow_templates.hpp"

using namespace vesk;
using vesk::testing::contents;
using vesk::testing::put;
using vesk::testing::namesIn;
using vesk::testing::TempFolder;

namespace {

Workflow workflowNamed(const std::string& id) {
  Workflow w;
  w.id = id;
  w.name = id;
  return w;
}

}  // namespace

TEST(FileAgentStore, EmptyFolderGivesTheDefaultsAndWritesNothing) {
  TempFolder folder;
  // The test does not create "data", so load() has to cope with a missing folder and not just with
  // missing files.
  FileAgentStore store(folder / "data");
  AgentData data = store.load();
  ASSERT_EQ(data.workflows.size(), 4u);
  EXPECT_EQ(data.workflows[0].id, WorkflowTemplate::all()[0].id);
  ASSERT_EQ(data.snippets.size(), 1u);
  EXPECT_EQ(data.snippets[0], SnippetCollection::starter());
  // Even a body that does nothing runs under the lock, which leaves the lock file behind. Neither
  // list differs afterwards, so neither JSON file appears.
  store.modify([](auto&, auto&) {});
  EXPECT_EQ(namesIn(folder / "data"), std::vector<std::string>{".agent.lock"});
}

TEST(FileAgentStore, WritesOnlyTheListThatChanged) {
  TempFolder folder;
  FileAgentStore store(folder.path());
  // modify() hands back whatever the body returns, here 7.
  int result = store.modify([](std::vector<Workflow>&, std::vector<SnippetCollection>& snippets) {
    Snippet s;
    s.name = "Sig";
    s.keyword = "sig";
    snippets[0].snippets.push_back(s);
    return 7;
  });
  EXPECT_EQ(result, 7);
  EXPECT_FALSE(std::filesystem::exists(folder / "workflows.json")) << "an unchanged list is not written";
  auto reread = FileAgentStore(folder.path()).load();
  EXPECT_EQ(reread.snippets[0].snippets.back().name, "Sig");
  // The first write has to store the default snippets together with the new one. Had only the
  // addition been written, the starter snippets would be gone on the next load.
  EXPECT_EQ(reread.snippets[0].snippets.size(), SnippetCollection::starter().snippets.size() + 1);
  struct stat info {};
  ::stat((folder / "snippets.json").c_str(), &info);
  // The mask drops the file type that st_mode also carries. 0600 lets the owner read and write and
  // gives nobody else access.
  EXPECT_EQ(info.st_mode & 0777, 0600u);
}

TEST(FileAgentStore, ABodyThatThrowsChangesNothing) {
  TempFolder folder;
  FileAgentStore store(folder.path());
  store.modify([](std::vector<Workflow>& workflows, auto&) { workflows.push_back(workflowNamed("kept")); });
  std::string before = contents(folder / "workflows.json");
  // The body empties the list before it throws, so a store that wrote whatever the body left
  // behind would be caught here.
  EXPECT_THROW(store.modify([](std::vector<Workflow>& workflows, auto&) {
    workflows.clear();
    throw std::runtime_error("no");
  }),
               std::runtime_error);
  EXPECT_EQ(contents(folder / "workflows.json"), before);
  EXPECT_FALSE(std::filesystem::exists(folder / "snippets.json"));
}

TEST(FileAgentStore, AFileThatCannotBeReadIsNeverMovedOrOverwritten) {
  // Three ways to be unreadable: JSON that breaks off, valid JSON that is not a list, and an empty
  // file. The empty file must not pass for a missing one, or the defaults would load and the next
  // change would replace the file.
  for (const char* bytes : {"[", "{\"not\":\"a list\"}", ""}) {
    TempFolder folder;
    put(folder / "workflows.json", bytes);
    FileAgentStore store(folder.path());
    try {
      store.load();
      FAIL() << "loading should fail for " << bytes;
    } catch (const AgentStoreError& e) {
      // rfind with position 0 can match only at the very start, so a result of 0 means the text
      // begins with these words. The reason after the bracket is left open.
      EXPECT_EQ(std::string(e.what()).rfind("workflows.json could not be read (", 0), 0u) << e.what();
      EXPECT_NE(std::string(e.what()).find("so nothing was changed"), std::string::npos);
    }
    EXPECT_THROW(store.modify([](std::vector<Workflow>& w, auto&) { w.push_back(workflowNamed("x")); }),
                 AgentStoreError);
    EXPECT_EQ(contents(folder / "workflows.json"), bytes);
    EXPECT_FALSE(std::filesystem::exists(folder / "workflows.json.corrupt"));
  }
}

TEST(FileAgentStore, AFailedSaveIsReported) {
  TempFolder folder;
  // A data folder whose path is so long that "workflows.json" still fits but the temporary
  // file written beside it does not: reading works, saving fails whoever runs the test.
  std::string data = folder.path().string();
  // A Linux path holds at most 4095 characters. From 4076, "/workflows.json" adds 15 and gives
  // 4091, which fits; a temporary named like ".workflows.json.Kill3d" adds 23 with its slash and
  // gives 4099, which does not.
  const std::size_t target = 4076;
  while (data.size() < target) {
    // The 1 is for the slash. Each round adds at most 201 characters, and the last adds just the
    // rest: at 3976, room is 99, and slash and name together reach 4076. The cap of 200 keeps each
    // folder name under the usual limit of 255.
    std::size_t room = target - data.size() - 1;
    data += "/" + std::string(std::min<std::size_t>(room, 200), 'd');
  }
  ASSERT_TRUE(std::filesystem::create_directories(data));
  FileAgentStore store(data);
  try {
    store.modify([](std::vector<Workflow>& w, auto&) { w.push_back(workflowNamed("x")); });
    FAIL() << "the save should fail";
  } catch (const AgentStoreError& e) {
    EXPECT_EQ(std::string(e.what()).rfind("could not save workflows.json: ", 0), 0u) << e.what();
  }
}

// A batch reads under the lock at its first change, keeps the lock and every change in
// memory (load() shows them) and writes each changed file once, at its end.
TEST(FileAgentStore, ABatchReadsAtItsFirstChangeAndWritesOnceAtItsEnd) {
  TempFolder folder;
  FileAgentStore store(folder.path());
  store.beginBatch();
  EXPECT_EQ(store.load().workflows.size(), 4u);
  // The lock taken here is a temporary that ends with the statement, so it is free again for the
  // store's first change.
  EXPECT_TRUE(DataFolderLock::tryAcquire(folder.path()).has_value()) << "reading alone takes no lock";
  for (int i = 0; i < 3; ++i)
    store.modify([&](std::vector<Workflow>& w, auto&) { w.push_back(workflowNamed("w" + std::to_string(i))); });
  // A second attempt fails even within one process, so the test needs no other process to see that
  // the lock is held.
  EXPECT_FALSE(DataFolderLock::tryAcquire(folder.path()).has_value()) << "held from the first change";
  EXPECT_FALSE(std::filesystem::exists(folder / "workflows.json"));
  // The 4 defaults and the 3 additions, seen through load() while no file exists yet.
  EXPECT_EQ(store.load().workflows.size(), 7u);
  EXPECT_EQ(store.modifications(), 3u);
  // A body that throws is not counted and does not end the batch: the three earlier changes are
  // still written by endBatch().
  EXPECT_THROW(store.modify([](auto&, auto&) { throw std::runtime_error("refused before any change"); }),
               std::runtime_error);
  EXPECT_EQ(store.modifications(), 3u);

  store.endBatch();
  EXPECT_TRUE(DataFolderLock::tryAcquire(folder.path()).has_value());
  EXPECT_EQ(FileAgentStore(folder.path()).load().workflows.size(), 7u);
  EXPECT_FALSE(std::filesystem::exists(folder / "snippets.json")) << "an unchanged list is not written";

  // After the batch each change is read and written on its own again.
  store.modify([](std::vector<Workflow>& w, auto&) { w.push_back(workflowNamed("alone")); });
  EXPECT_EQ(FileAgentStore(folder.path()).load().workflows.size(), 8u);
  // A batch without a change leaves the stored list alone, so the count stays at 8.
  store.beginBatch();
  store.endBatch();
  EXPECT_EQ(FileAgentStore(folder.path()).load().workflows.size(), 8u);
}

TEST(FileAgentStore, TwoProcessesChangingAtOnceLoseNothing) {
  TempFolder folder;
  constexpr int kPerProcess = 15;
  pid_t children[2];
  for (int p = 0; p < 2; ++p) {
    // Each child opens its own store and adds its workflows one by one. It leaves through _exit(),
    // which runs no destructors, so the folder object it inherited is not destroyed while the
    // parent and the other child still need the folder.
    children[p] = ::fork();
    if (children[p] == 0) {
      FileAgentStore store(folder.path());
      for (int i = 0; i < kPerProcess; ++i)
        store.modify([&](std::vector<Workflow>& w, auto&) {
          w.push_back(workflowNamed(std::to_string(p) + "-" + std::to_string(i)));
        });
      ::_exit(0);
    }
  }
  for (pid_t child : children) {
    int status = 0;
    ::waitpid(child, &status, 0);
    // WEXITSTATUS means something only after a normal exit, so WIFEXITED comes first; a child
    // killed by a signal fails the test.
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  }
  auto data = FileAgentStore(folder.path()).load();
  // 4 defaults and 2 times 15 additions make 34. If reading and writing were not under one lock, a
  // process could write back a list without the other's latest entry, and the count would fall
  // short.
  EXPECT_EQ(data.workflows.size(), 4u + 2 * kPerProcess);
}

TEST(FileAgentStore, LeftoverTemporariesGoOnlyWhenNoOtherWriterHoldsTheLock) {
  TempFolder folder;
  put(folder / ".workflows.json.Kill3d", "[");
  put(folder / ".snippets.json.Kill3d", "[");
  put(folder / ".settings.json.Kill3d", "{");  // not a file the lock guards: its writer may be busy
  FileAgentStore store(folder.path());
  {
    // Held until the block closes. removeLeftoverTemporaries() must return without waiting for it
    // and leave the files, since one of them could belong to the writer holding the lock.
    auto otherWriter = DataFolderLock::acquire(folder.path());
    store.removeLeftoverTemporaries();
    EXPECT_EQ(namesIn(folder.path()), (std::vector<std::string>{".agent.lock", ".settings.json.Kill3d",
                                                                ".snippets.json.Kill3d", ".workflows.json.Kill3d"}));
  }
  store.removeLeftoverTemporaries();
  EXPECT_EQ(namesIn(folder.path()), (std::vector<std::string>{".agent.lock", ".settings.json.Kill3d"}));
}

TEST(AgentStores, WorkflowFoldersMustBeOneSafeName) {
  TempFolder folder;
  FileAgentStore store(folder.path());
  auto made = store.workflowDirectory("ABC-123");
  EXPECT_EQ(made, folder / "Workflows" / "ABC-123");
  EXPECT_TRUE(std::filesystem::is_directory(made));
  MemoryAgentStore memory({}, {});
  // A sibling name no other program uses, so its absence proves nothing was made there.
  std::string escape = folder.path().filename().string() + "-escape";
  for (std::string bad :
       {std::string(), std::string("."), std::string(".."), "../" + escape, std::string("a/b"), std::string("/abs")}) {
    EXPECT_THROW(store.workflowDirectory(bad), AgentStoreError) << bad;
    EXPECT_THROW(memory.workflowDirectory(bad), AgentStoreError) << bad;
  }
  EXPECT_FALSE(std::filesystem::exists(folder.path().parent_path() / escape));
  // The memory store gives both names the same folder, yet it checks the name all the same, as the
  // loop above shows.
  EXPECT_EQ(memory.workflowDirectory("a"), memory.workflowDirectory("b"));
}

TEST(MemoryAgentStore, KeepsBothListsOrNeither) {
  // The memory store starts with just the lists it is given and adds no defaults, so the counts
  // below begin at 1 and 0.
  MemoryAgentStore store({workflowNamed("a")}, {});
  store.modify([](std::vector<Workflow>& w, std::vector<SnippetCollection>& s) {
    w.push_back(workflowNamed("b"));
    s.emplace_back();
  });
  EXPECT_EQ(store.load().workflows.size(), 2u);
  EXPECT_EQ(store.load().snippets.size(), 1u);
  EXPECT_THROW(store.modify([](std::vector<Workflow>& w, auto&) {
    w.clear();
    throw std::runtime_error("no");
  }),
               std::runtime_error);
  EXPECT_EQ(store.load().workflows.size(), 2u);
}
