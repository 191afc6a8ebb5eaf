// The model's loading rules, change pipelines and saves, on a hand-moved clock.
#include <functional>
#include <string>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "content/theme_file.hpp"
#include "model_fixture.hpp"
#include "support/unusual_entries.hpp"
#include "workflows/workflow_templates.hpp"

namespace vesk::testing {
namespace {

// Every file the tests look for in the data folder. The first test checks all of them twice, while
// the model runs and after it has quit, so a file written by either step is caught.
const char* const kStoreFiles[] = {"settings.json",  "themes.json",    "snippets.json",
                                   "workflows.json", "knowledge.json", "clipboard.json"};

using ModelSaves = ModelTest;

TEST_F(ModelSaves, AFirstLaunchShowsTheStartersAndWritesNothing) {
  auto& m = model();
  EXPECT_EQ(m.settings.get(), AppSettings{});
  EXPECT_TRUE(m.customThemes->empty());
  EXPECT_EQ(m.snippetCollections.get(), std::vector{SnippetCollection::starter()});
  EXPECT_EQ(ids(m.workflows.get()), ids(WorkflowTemplate::all()));
  // The starters already count as saved although no file holds them, so the model sees no unsaved
  // edit in them.
  EXPECT_EQ(m.lastSavedWorkflows(), m.workflows.get());
  EXPECT_FALSE(m.engine().workflowItems().empty());
  // Two minutes is far beyond the 400 ms settings debounce and the 30 s knowledge delay, so a save
  // wrongly scheduled at launch would have fired by now.
  scheduler_.advance(120s);
  for (const char* name : kStoreFiles) EXPECT_FALSE(exists(name)) << name;

  quit();  // without saveAll nothing is written either
  for (const char* name : kStoreFiles) EXPECT_FALSE(exists(name)) << name;
}

TEST_F(ModelSaves, EmptyListsStayEmptyAndADamagedFileBringsTheExamplesBack) {
  // An empty array is a valid stored list and is kept as the user left it. Text that does not
  // parse is set aside, and the starters take its place. Both files must be in place before the
  // first model() call, which loads them.
  put(file("snippets.json"), "[]");
  put(file("workflows.json"), "{not json");
  auto& m = model();
  EXPECT_TRUE(m.snippetCollections->empty());
  EXPECT_EQ(ids(m.workflows.get()), ids(WorkflowTemplate::all()));
  EXPECT_TRUE(exists("workflows.json.corrupt"));
}

TEST_F(ModelSaves, EachStoreSetsAsideWhatItCannotUseUnreadAndTheModelListsIt) {
  // Each file unusable in another way; none of them may hold the start up.
  TempFolder outside;
  // The link's target holds a valid empty list, so a store that followed the link would show no
  // collections, and the starter check below would fail.
  put(outside / "snippets.json", "[]");
  struct Case {
    const char* name;
    std::function<void(const std::filesystem::path&)> make;
    StoreError::Kind kind;
    // An S_IF value. The set-aside copy must still be the same kind of entry, so a FIFO stays a
    // FIFO and a link stays a link.
    unsigned type;  // of the copy
  } cases[] = {
      {"settings.json", [](const auto& file) { makeSparseFile(file, kSettingsFileMaxBytes + 1); },
       StoreError::Kind::tooLarge, S_IFREG},
      {"themes.json", [](const auto& file) { makeFifo(file); }, StoreError::Kind::wrongType, S_IFIFO},
      {"snippets.json", [&](const auto& file) { std::filesystem::create_symlink(outside / "snippets.json", file); },
       StoreError::Kind::wrongType, S_IFLNK},
      {"workflows.json", [](const auto& file) { makeSocket(file); }, StoreError::Kind::wrongType, S_IFSOCK},
      {"clipboard.json", [](const auto& file) { put(file, "{damaged"); }, StoreError::Kind::decoding, S_IFREG},
      {"knowledge.json", [](const auto& file) { std::filesystem::create_directory(file); }, StoreError::Kind::wrongType,
       S_IFDIR},
  };
  // All the entries exist before the model starts, so one start meets every kind. A blocking open
  // of the FIFO would wait for a writer and hang the test here.
  for (const auto& c : cases) c.make(file(c.name));
  auto& m = model();
  EXPECT_EQ(m.settings.get(), AppSettings{});
  EXPECT_TRUE(m.customThemes->empty());
  EXPECT_EQ(m.snippetCollections.get(), std::vector{SnippetCollection::starter()});
  EXPECT_EQ(ids(m.workflows.get()), ids(WorkflowTemplate::all()));
  ASSERT_EQ(m.setAsideFiles->size(), std::size(cases));
  for (const auto& c : cases) {
    auto listed = std::find_if(m.setAsideFiles->begin(), m.setAsideFiles->end(),
                               [&](const SetAsideFile& f) { return f.file == file(c.name); });
    // Fatal, because the lines below dereference the iterator.
    ASSERT_NE(listed, m.setAsideFiles->end()) << c.name;
    EXPECT_EQ(listed->copy, file(std::string(c.name) + ".corrupt")) << c.name;
    EXPECT_EQ(listed->error.kind, c.kind) << c.name;
    EXPECT_EQ(entryType(*listed->copy), c.type) << c.name;
  }
  // The old entries have moved away, so this save must create new regular files under the original
  // names.
  m.saveAll();
  for (const auto& c : cases) {
    // Nothing was learned, so the knowledge base is clean and saveAll() leaves its file unwritten.
    if (std::string(c.name) != "knowledge.json") {
      EXPECT_EQ(entryType(file(c.name)), unsigned{S_IFREG}) << c.name;
    }
  }
  EXPECT_EQ(contents(outside / "snippets.json"), "[]") << "nothing written through the link";
  EXPECT_EQ(m.setAsideFiles->size(), std::size(cases)) << "each is listed once";
}

TEST_F(ModelSaves, EachStoreIsWrittenOnceAfterItsLastChange) {
  auto& m = model();
  m.settings.modify([](AppSettings& s) { s.keepQuerySeconds = 5; });
  scheduler_.advance(300ms);
  m.settings.modify([](AppSettings& s) { s.keepQuerySeconds = 6; });
  m.clipboardHistory.modify([](ClipboardHistory& h) { h.add(ClipboardItem{"A", ClipboardKind::text, "copied"}, 200); });
  // The settings changed at 0 and 300 ms, so this stops at 699 ms, one short of the 700 ms at
  // which their save is due.
  scheduler_.advance(399ms);
  EXPECT_FALSE(exists("settings.json")) << "400 ms after the last change, not the first";
  scheduler_.advance(1ms);
  ASSERT_TRUE(exists("settings.json"));
  EXPECT_EQ(SettingsFileStore(kSettingsFileName, folder()).load()->keepQuerySeconds, 6);
  EXPECT_FALSE(exists("clipboard.json"));
  // Now at 1300 ms, which is 1000 ms after the clipboard change. Its file was still absent at 700
  // ms, so the clipboard store waits longer than the 400 ms of the settings.
  scheduler_.advance(600ms);
  EXPECT_TRUE(exists("clipboard.json"));
  for (const char* name : {"themes.json", "snippets.json", "workflows.json", "knowledge.json"})
    EXPECT_FALSE(exists(name));

  // An equal value is a change too: the file is written again.
  auto before = inode("settings.json");
  m.settings.set(m.settings.get());
  scheduler_.advance(400ms);
  // The contents are equal, so only a new inode shows the rewrite. This relies on a save putting a
  // new file in place instead of writing into the old one.
  EXPECT_NE(inode("settings.json"), before);
}

// Whether the first record of a stored list has a name the stream below gave it.
template <class T>
bool firstIsFromTheStream(const std::filesystem::path& folder, const char* fileName) {
  // A file that cannot be loaded and an empty list both give false, before front() would be
  // undefined.
  auto list = JSONFileStore<std::vector<T>>(fileName, folder).load();
  return list && !list->empty() && list->front().name.starts_with("Stream ");
}

// A change every 120 ms never leaves the quiet that a save waits for; every store is still
// written within kLongestSaveDelay of the stream's start, and holds a change from it.
TEST_F(ModelSaves, ASteadyStreamOfChangesIsSavedWithinTheLongestDelay) {
  struct Case {
    const char* file;
    std::function<void(AppModel&, int)> change;
    // Reads the file and not the model, so it shows what really reached the disk.
    std::function<bool(const std::filesystem::path&)> holdsAChange;
  };
  const Case cases[] = {
      {"settings.json", [](AppModel& m, int i) { m.settings.modify([&](AppSettings& s) { s.keepQuerySeconds = i; }); },
       [](const std::filesystem::path& folder) {
         return SettingsFileStore(kSettingsFileName, folder).load()->keepQuerySeconds > 0;
       }},
      {"themes.json", [](AppModel& m, int) { m.customThemes.set(m.customThemes.get()); },
       [](const std::filesystem::path& folder) { return std::filesystem::exists(folder / "themes.json"); }},
      {"snippets.json",
       [](AppModel& m, int i) {
         // The file was removed before this start, so the list holds the starter and front() is
         // valid.
         m.updateCollection(m.snippetCollections->front().id,
                            [&](SnippetCollection& c) { c.name = "Stream " + std::to_string(i); });
       },
       [](const std::filesystem::path& folder) {
         return firstIsFromTheStream<SnippetCollection>(folder, "snippets.json");
       }},
      {"workflows.json",
       [](AppModel& m, int i) {
         m.updateWorkflow(m.workflows->front().id, [&](Workflow& w) { w.name = "Stream " + std::to_string(i); });
       },
       [](const std::filesystem::path& folder) { return firstIsFromTheStream<Workflow>(folder, "workflows.json"); }},
      {"clipboard.json",
       [](AppModel& m, int i) {
         m.addClipboardItem(ClipboardItem{"", ClipboardKind::text, "copy " + std::to_string(i)});
       },
       [](const std::filesystem::path& folder) {
         return !JSONFileStore<ClipboardHistory>("clipboard.json", folder).load()->items.empty();
       }},
  };
  for (const auto& each : cases) {
    SCOPED_TRACE(each.file);
    // The previous case's model must be gone before its successor's file is removed, or it could
    // still act on the folder. The model() call below then starts from a missing file.
    quit();
    std::filesystem::remove(file(each.file));
    auto& m = model();
    // The clock runs on from case to case, so the delay is measured from here and not from zero.
    auto streamStart = scheduler_.elapsed();
    // Stops at the first sight of the file. The 10 s limit, in hand-moved time, turns a store that
    // never saves into a failed assertion instead of an endless loop.
    for (int i = 1; !exists(each.file) && scheduler_.elapsed() - streamStart < 10s; ++i) {
      each.change(m, i);
      scheduler_.advance(120ms);
    }
    ASSERT_TRUE(exists(each.file));
    // The file is looked for only between steps, so a save can be noticed up to one step late: one
    // that falls 10 ms into a step is seen 110 ms afterwards.
    EXPECT_LE(scheduler_.elapsed() - streamStart, AppModel::kLongestSaveDelay + 120ms);
    EXPECT_TRUE(each.holdsAChange(folder()));
  }
}

TEST_F(ModelSaves, KnowledgeIsWrittenAWhileAfterItLearnedAndNothingWaitsWhileItIsClean) {
  auto& m = model();
  scheduler_.advance(30s);
  EXPECT_FALSE(exists("knowledge.json"));
  EXPECT_EQ(scheduler_.pending(), 0u) << "an idle model keeps no timer";
  m.knowledge().record("saf", "app:safari", scheduler_.now());
  scheduler_.advance(10s);
  m.knowledge().record("saf", "app:safari", scheduler_.now());  // held by the save on its way
  // 10 s and 19,999 ms make 29,999 ms since the first record. The second record did not restart
  // the delay, so one more millisecond completes the 30 s.
  scheduler_.advance(19'999ms);
  EXPECT_FALSE(exists("knowledge.json"));
  scheduler_.advance(1ms);
  ASSERT_TRUE(exists("knowledge.json"));
  EXPECT_EQ(JSONFileStore<KnowledgeBase::Snapshot>("knowledge.json", folder()).load(), m.knowledge().snapshot());
  // The second record was covered by the same write and left no timer of its own.
  EXPECT_EQ(scheduler_.pending(), 0u);
  auto written = inode("knowledge.json");
  scheduler_.advance(60s);
  m.saveAll();
  EXPECT_EQ(inode("knowledge.json"), written) << "a clean knowledge base writes nothing, not even at quit";

  // Forgetting makes the knowledge base dirty again just as recording does, so a new write follows
  // after the full delay.
  m.knowledge().forget("app:safari");
  scheduler_.advance(AppModel::kKnowledgeSaveDelay);
  EXPECT_NE(inode("knowledge.json"), written);
  EXPECT_TRUE(JSONFileStore<KnowledgeBase::Snapshot>("knowledge.json", folder()).load()->entries.empty());
}

TEST_F(ModelSaves, QuittingWithinTheDebounceKeepsTheEdit) {
  auto& m = model();
  m.settings.modify([](AppSettings& s) { s.themeID = "midnight"; });
  m.updateWorkflow(m.workflows->front().id, [](Workflow& w) { w.name = "Renamed"; });
  scheduler_.advance(100ms);
  // Only 100 ms have passed, so no debounced save has fired, and quit() alone writes nothing. This
  // call must therefore come first for the edits to survive.
  m.saveAll();
  quit();
  EXPECT_EQ(SettingsFileStore(kSettingsFileName, folder()).load()->themeID, "midnight");
  EXPECT_EQ(JSONFileStore<std::vector<Workflow>>("workflows.json", folder()).load()->front().name, "Renamed");
  // Themes, snippets and the clipboard were not edited, yet saveAll() writes them too. Only the
  // clean knowledge base is skipped.
  for (const char* name : {"settings.json", "themes.json", "snippets.json", "workflows.json", "clipboard.json"}) {
    EXPECT_TRUE(exists(name)) << name;
  }
  EXPECT_FALSE(exists("knowledge.json"));
}

TEST_F(ModelSaves, TheClipboardCatalogFollowsTheHistorySetting) {
  ClipboardHistory stored;
  stored.add(ClipboardItem{"A", ClipboardKind::text, "remembered"}, 200);
  // Stored before the first model() call, so the item reaches the engine by way of loading.
  JSONFileStore<ClipboardHistory>("clipboard.json", folder()).save(stored);
  auto& m = model();
  ASSERT_EQ(m.engine().clipboard().size(), 1u);
  m.settings.modify([](AppSettings& s) { s.clipboard.enabled = false; });
  EXPECT_TRUE(m.engine().clipboard().empty()) << "at once, not after a debounce";
  // The history itself still accepts items while the setting is off; only the engine's catalog
  // stays empty.
  m.clipboardHistory.modify([](ClipboardHistory& h) { h.add(ClipboardItem{"B", ClipboardKind::text, "new"}, 200); });
  EXPECT_TRUE(m.engine().clipboard().empty());
  m.settings.modify([](AppSettings& s) { s.clipboard.enabled = true; });
  // The loaded item and the one added while the setting was off both appear, so switching off
  // hides the history without clearing it.
  EXPECT_EQ(m.engine().clipboard().size(), 2u);
}

TEST_F(ModelSaves, SettingsReachTheEngineAtOnce) {
  auto& m = model();
  // The clock is not advanced after this, so the engine must have all three values by the time
  // modify() returns.
  m.settings.modify([](AppSettings& s) {
    s.learningEnabled = false;
    s.snippets.launcherKeyword = "sn";
    s.search.maxResults = 3;
  });
  EXPECT_FALSE(m.engine().learningEnabled());
  EXPECT_EQ(m.engine().snippetKeyword(), "sn");
  EXPECT_EQ(m.engine().settings().maxResults, 3);
}

}  // namespace
}  // namespace vesk::testing
