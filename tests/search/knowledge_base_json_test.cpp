/*
 * Tests the JSON form of learned picks, nested by typed key, then item, then count and lastUsed.
 * Snapshots go to JSON and back, broken texts must raise DecodeError, and the last test takes the
 * whole way through a file: record, save a snapshot, load it in a second store and build a new
 * knowledge base from it. Reading rejects missing or mistyped keys but passes over extra ones.
 */
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "foundation/json_file_store.hpp"
#include "foundation/json_read.hpp"
#include "foundation/json_writer.hpp"
#include "search/knowledge_base.hpp"

namespace vesk {
namespace {

const Date kPicked = Date::fromSeconds(1'740'821'400);  // 2025-03-01T09:30:00Z

KnowledgeBase::Snapshot decode(const std::string& text) { return parseJson(text).get<KnowledgeBase::Snapshot>(); }

TEST(KnowledgeFileTest, WritesEntriesByQueryAndItem) {
  KnowledgeBase::Snapshot snapshot;
  snapshot.entries["saf"]["app:safari"] = {2.5, kPicked};
  EXPECT_EQ(json(snapshot), parseJson(R"({"entries": {"saf": {"app:safari": {"count": 2.5,
                                            "lastUsed": "2025-03-01T09:30:00Z"}}}})"));
  // The key is written even with nothing in it, because reading requires it.
  EXPECT_EQ(json(KnowledgeBase::Snapshot{}), parseJson(R"({"entries": {}})"));
}

TEST(KnowledgeFileTest, ReadsWhatItWritesAndIgnoresOtherKeys) {
  KnowledgeBase::Snapshot snapshot;
  snapshot.entries["saf"]["app:safari"] = {2.5, kPicked};
  snapshot.entries["saf"]["app:safari-preview"] = {1, kPicked.adding(60)};
  // The double space must survive as part of the key, and 0.125 has an exact binary form, so the
  // snapshots can be compared for equality.
  snapshot.entries["go  ogle"]["web:google"] = {0.125, kPicked};
  EXPECT_EQ(decode(writeJson(json(snapshot))), snapshot);

  auto read = decode(R"({"version": 2, "entries": {"saf": {"app:safari":
                         {"count": 3, "lastUsed": "2025-03-01T09:30:00Z", "note": "x"}}}})");
  EXPECT_EQ(read.entries.at("saf").at("app:safari"), (KnowledgeBase::Entry{3, kPicked}));
}

TEST(KnowledgeFileTest, EveryKeyIsRequired) {
  // Covers a wrong or missing value at each level of nesting; the last text differs from a valid
  // one just by its fraction of a second.
  const std::vector<std::string> broken = {
      R"({})",
      R"({"entries": null})",
      R"([])",
      R"({"entries": []})",
      R"({"entries": {"saf": []}})",
      R"({"entries": {"saf": {"app:safari": 3}}})",
      R"({"entries": {"saf": {"app:safari": {"lastUsed": "2025-03-01T09:30:00Z"}}}})",
      R"({"entries": {"saf": {"app:safari": {"count": 3}}}})",
      R"({"entries": {"saf": {"app:safari": {"count": "3", "lastUsed": "2025-03-01T09:30:00Z"}}}})",
      R"({"entries": {"saf": {"app:safari": {"count": 3, "lastUsed": 1740821400}}}})",
      R"({"entries": {"saf": {"app:safari": {"count": 3, "lastUsed": "2025-03-01T09:30:00.5Z"}}}})",
  };
  for (const auto& text : broken) EXPECT_THROW(decode(text), DecodeError) << text;
}

TEST(KnowledgeFileTest, AnUnreadablePickIsNamedInTheError) {
  try {
    decode(R"({"entries": {"saf": {"app:safari": {"count": 3}}}})");
    // Reached when decode did not throw; without it the test would pass silently in that case.
    FAIL() << "decoded a pick without a date";
  } catch (const DecodeError& error) {
    std::string message = error.what();
    EXPECT_NE(message.find("app:safari"), std::string::npos) << message;
    EXPECT_NE(message.find("lastUsed"), std::string::npos) << message;
  }
}

TEST(KnowledgeFileTest, SavedLearningComesBackInANewKnowledgeBase) {
  auto folder = std::filesystem::path(::testing::TempDir()) / "knowledge_file_test";
  // The folder name is fixed, so leftovers of an interrupted run must go before the store looks
  // for its file.
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder);

  KnowledgeBase learned;
  // The 0.75 is cut off, not rounded up to the next second, so the restored entry equals kPicked
  // exactly. The query is stored under its folded key, "safari".
  learned.record("Safari", "app:safari", kPicked.adding(0.75));  // the file keeps whole seconds
  learned.record("notes", "app:notes", kPicked);
  JSONFileStore<KnowledgeBase::Snapshot> store("knowledge.json", folder);
  store.save(learned.snapshot());
  learned.markSaved();
  ASSERT_FALSE(store.lastError().has_value());

  JSONFileStore<KnowledgeBase::Snapshot> reopened("knowledge.json", folder);
  auto loaded = reopened.load();
  ASSERT_TRUE(loaded.has_value());
  KnowledgeBase restored(*loaded);
  EXPECT_EQ(restored.snapshot().entries.at("safari").at("app:safari"), (KnowledgeBase::Entry{1, kPicked}));
  // Asked for at the moment of the picks, so nothing has decayed and the counts are exactly 1.
  EXPECT_EQ(restored.usage(kPicked), (ItemUsage{{"app:safari", 1.0}, {"app:notes", 1.0}}));
  std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace vesk
