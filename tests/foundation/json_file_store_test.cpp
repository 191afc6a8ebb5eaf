#include <gtest/gtest.h>

#include "support/file_bytes.hpp"

#include <fstream>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>

#include "foundation/date.hpp"
#include "foundation/json_file_store.hpp"
#include "support/temp_folder.hpp"

using namespace vesk;
using vesk::testing::contents;
using vesk::testing::put;
using vesk::testing::TempFolder;

namespace {

struct Note {
  std::string text;
  Date when;
  bool operator==(const Note&) const = default;
};

void to_json(json& j, const Note& n) { j = json{{"text", n.text}, {"when", n.when}}; }
void from_json(const json& j, Note& n) {
  requireObject(j, "a note");
  n.text = readRequired<std::string>(j, "text");
  n.when = readRequired<Date>(j, "when");
}

mode_t modeOf(const std::filesystem::path& p) {
  struct stat info {};
  ::stat(p.c_str(), &info);
  return info.st_mode & 07777;
}

}  // namespace

TEST(JSONFileStore, MissingFileGivesNothingAndIsReadOnlyOnce) {
  TempFolder folder;
  JSONFileStore<Note> store("note.json", folder.path());
  EXPECT_EQ(store.queueLabel(), "JSONFileStore.note.json");
  EXPECT_FALSE(store.load());
  EXPECT_FALSE(store.lastError());
  EXPECT_FALSE(std::filesystem::exists(folder / "note.json"));
  put(folder / "note.json", R"({"text":"x","when":"2025-03-01T09:30:00Z"})");
  EXPECT_FALSE(store.load()) << "a loaded store never reads the file again";
  JSONFileStore<Note> fresh("note.json", folder.path());
  EXPECT_EQ(fresh.load(), (Note{"x", Date{1740821400}}));
}

TEST(JSONFileStore, UndecodableFilesAreSetAside) {
  struct Case {
    const char* name;
    std::string bytes;
  } cases[] = {
      {"an opening bracket", "["},
      {"an empty file", ""},
      {"a fractional-second date", R"({"text":"x","when":"2025-03-01T09:30:00.5Z"})"},
      {"a missing key", R"({"text":"x"})"},
      {"nesting 100,000 deep", "{\"text\":" + std::string(100000, '[') + std::string(100000, ']') + "}"},
  };
  for (const auto& c : cases) {
    TempFolder folder;
    put(folder / "note.json.corrupt", "older");
    put(folder / "note.json", c.bytes);
    JSONFileStore<Note> store("note.json", folder.path());
    EXPECT_FALSE(store.load()) << c.name;
    ASSERT_TRUE(store.lastError()) << c.name;
    EXPECT_EQ(store.lastError()->kind, StoreError::Kind::decoding);
    EXPECT_FALSE(std::filesystem::exists(folder / "note.json")) << c.name;
    EXPECT_EQ(contents(folder / "note.json.corrupt"), "older") << c.name << ": an older copy is kept";
    EXPECT_EQ(contents(folder / "note.json.corrupt.1"), c.bytes) << c.name;
  }
}

TEST(JSONFileStore, APeekChangesNothingThatLoadingReports) {
  TempFolder folder;
  JSONFileStore<Note> store("note.json", folder.path());
  EXPECT_FALSE(store.peek());
  put(folder / "note.json", R"({"text":"x","when":"2025-03-01T09:30:00Z"})");
  EXPECT_EQ(store.peek(), (Note{"x", Date{1740821400}}));
  put(folder / "note.json", "[");
  EXPECT_FALSE(store.peek());
  EXPECT_FALSE(store.lastError());
  EXPECT_EQ(contents(folder / "note.json"), "[") << "the damaged file stays for load() to report";
  EXPECT_FALSE(store.load());
  ASSERT_TRUE(store.lastError());
  EXPECT_EQ(contents(folder / "note.json.corrupt"), "[");
}

TEST(JSONFileStore, EachDamagedFileKeepsItsOwnCopy) {
  TempFolder folder;
  const std::string damaged[] = {"[", "{\"text\":1}", "not json"};
  for (const auto& bytes : damaged) {
    put(folder / "note.json", bytes);
    JSONFileStore<Note> store("note.json", folder.path());
    EXPECT_FALSE(store.load());
    store.save(Note{"fresh", Date{0}});
    EXPECT_FALSE(store.lastError()) << "the copies do not stand in the way of the new file";
  }
  EXPECT_EQ(contents(folder / "note.json.corrupt"), damaged[0]);
  EXPECT_EQ(contents(folder / "note.json.corrupt.1"), damaged[1]);
  EXPECT_EQ(contents(folder / "note.json.corrupt.2"), damaged[2]);
  EXPECT_EQ(JSONFileStore<Note>("note.json", folder.path()).load(), (Note{"fresh", Date{0}}));
}

TEST(JSONFileStore, UnreadableFileIsNotTreatedAsMissing) {
  TempFolder folder;
  // A folder standing where the file should be cannot be read: it is set aside, not replaced.
  std::filesystem::create_directory(folder / "note.json");
  put(folder / "note.json" / "inside", "keep me");
  JSONFileStore<Note> store("note.json", folder.path());
  EXPECT_FALSE(store.load());
  ASSERT_TRUE(store.lastError());
  EXPECT_EQ(store.lastError()->kind, StoreError::Kind::unreadable);
  EXPECT_EQ(contents(folder / "note.json.corrupt" / "inside"), "keep me");
}

TEST(JSONFileStore, FileThatCannotBeSetAsideIsNeverOverwritten) {
  TempFolder folder;
  // A name so long that adding ".corrupt" exceeds what the file system allows: moving it
  // aside fails whoever runs the test.
  std::string name = std::string(245, 'n') + ".json";
  put(folder / name, "[");
  JSONFileStore<Note> store(name, folder.path());
  EXPECT_FALSE(store.load());
  store.save(Note{"new", Date{0}});
  EXPECT_EQ(contents(folder / name), "[");
  ASSERT_TRUE(store.lastError());
  EXPECT_EQ(store.lastError()->kind, StoreError::Kind::write);
  EXPECT_EQ(store.load(), (Note{"new", Date{0}})) << "the value is still cached";
}

TEST(JSONFileStore, SaveWritesPrettySortedPrivateFileAndCaches) {
  TempFolder folder;
  std::filesystem::path data = folder / "gone" / "Vesk Launcher";
  JSONFileStore<Note> store("note.json", data);
  Note note{"caf\xC3\xA9 a/b", Date{1740821400.9}};
  store.save(note);  // the folder does not exist yet: it is made
  EXPECT_FALSE(store.lastError());
  EXPECT_EQ(contents(data / "note.json"),
            "{\n  \"text\" : \"caf\xC3\xA9 a\\/b\",\n  \"when\" : \"2025-03-01T09:30:00Z\"\n}");
  EXPECT_EQ(modeOf(data / "note.json"), 0600u);
  EXPECT_EQ(modeOf(data), 0700u);
  std::filesystem::remove(data / "note.json");
  EXPECT_EQ(store.load(), note) << "after a save the cache answers";

  std::filesystem::remove_all(folder / "gone");
  store.save(Note{"again", Date{0}});
  EXPECT_TRUE(std::filesystem::exists(data / "note.json"));
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(data), {}), 1) << "no temporary file left";
}

TEST(JSONFileStore, InvalidUtf8IsRepairedNotThrown) {
  TempFolder folder;
  JSONFileStore<Note> store("note.json", folder.path());
  store.save(Note{"bad\xFF", Date{0}});
  EXPECT_FALSE(store.lastError());
  JSONFileStore<Note> fresh("note.json", folder.path());
  EXPECT_EQ(fresh.load()->text, "bad\xEF\xBF\xBD");
}

TEST(JSONFileStore, RemoveDeletesTheFile) {
  TempFolder folder;
  JSONFileStore<Note> store("note.json", folder.path());
  store.save(Note{"x", Date{0}});
  store.remove();
  EXPECT_FALSE(std::filesystem::exists(folder / "note.json"));
  EXPECT_FALSE(store.load());
}

TEST(DataFolder, XdgDataHomeIsUsedAndPrivate) {
  TempFolder folder;
  const char* saved = std::getenv("XDG_DATA_HOME");
  std::string previous = saved ? saved : "";
  setenv("XDG_DATA_HOME", (folder / "share").c_str(), 1);
  auto data = Paths::dataDirectory();
  EXPECT_EQ(data, folder / "share" / "Vesk Launcher");
  EXPECT_EQ(modeOf(data), 0700u);
  // A file in the way: a private per-user folder elsewhere, never the shared temporary folder itself.
  std::filesystem::remove_all(folder / "share");
  put(folder / "share", "not a folder");
  auto fallback = Paths::dataDirectory();
  EXPECT_NE(fallback.parent_path(), std::filesystem::temp_directory_path());
  EXPECT_EQ(fallback.filename(), "Vesk Launcher");
  EXPECT_EQ(modeOf(fallback.parent_path()), 0700u);
  if (saved) setenv("XDG_DATA_HOME", previous.c_str(), 1);
  else unsetenv("XDG_DATA_HOME");
}
