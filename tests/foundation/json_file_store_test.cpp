/*
 * Exercises a store that keeps one value in one JSON file, with Note as the sample value. Loading
 * reads the file once and then answers from memory; peeking reads without remembering or moving
 * anything. A file that is damaged, too large or not a regular file is renamed with a ".corrupt"
 * ending and reported through lastError() and lastSetAside(). Saving then writes a new private
 * file, unless the bad one could not be moved. To see what is really on disk, the tests open a
 * second store on the same folder.
 */
#include <gtest/gtest.h>

#include "support/file_bytes.hpp"

#include <fstream>
#include <functional>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>

#include "foundation/date.hpp"
#include "foundation/json_file_store.hpp"
#include "support/file_mode.hpp"
#include "support/temp_folder.hpp"
#include "support/unusual_entries.hpp"

using namespace vesk;
using vesk::testing::contents;
using vesk::testing::entryType;
using vesk::testing::makeFifo;
using vesk::testing::makeSocket;
using vesk::testing::modeOf;
using vesk::testing::makeSparseFile;
using vesk::testing::put;
using vesk::testing::TempFolder;

namespace {

struct Note {
  std::string text;
  Date when;
  bool operator==(const Note&) const = default;
};

void to_json(json& j, const Note& n) { j = json{{"text", n.text}, {"when", n.when}}; }
// Both keys are required, so a note without "when" fails to decode. The undecodable cases below
// depend on that.
void from_json(const json& j, Note& n) {
  requireObject(j, "a note");
  n.text = readRequired<std::string>(j, "text");
  n.when = readRequired<Date>(j, "when");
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
  // Even the answer "no file" is remembered, so the file put in place after the first load goes
  // unseen until a new store is made.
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
    // Takes the plain ".corrupt" name beforehand, so the damaged file has to move to ".corrupt.1"
    // and the older copy must survive.
    put(folder / "note.json.corrupt", "older");
    put(folder / "note.json", c.bytes);
    JSONFileStore<Note> store("note.json", folder.path());
    EXPECT_FALSE(store.load()) << c.name;
    ASSERT_TRUE(store.lastError()) << c.name;
    // The same kind covers broken syntax, a wrong date form, a missing key and nesting that is too
    // deep.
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
  // The first peek found no file, yet this one sees the new bytes: a peek result is not cached.
  EXPECT_EQ(store.peek(), (Note{"x", Date{1740821400}}));
  put(folder / "note.json", "[");
  EXPECT_FALSE(store.peek());
  EXPECT_FALSE(store.lastError());
  EXPECT_EQ(contents(folder / "note.json"), "[") << "the damaged file stays for load() to report";
  // The earlier successful peek must not serve as a cached value here; load() reads the file for
  // itself and finds the damage.
  EXPECT_FALSE(store.load());
  ASSERT_TRUE(store.lastError());
  EXPECT_EQ(contents(folder / "note.json.corrupt"), "[");
}

TEST(JSONFileStore, EachDamagedFileKeepsItsOwnCopy) {
  TempFolder folder;
  const std::string damaged[] = {"[", "{\"text\":1}", "not json"};
  for (const auto& bytes : damaged) {
    put(folder / "note.json", bytes);
    // A new store each round, since one that has loaded or saved would answer from memory and miss
    // the damaged bytes just written.
    JSONFileStore<Note> store("note.json", folder.path());
    EXPECT_FALSE(store.load());
    // Saving after the damaged file has moved away must work at once. The next round then
    // overwrites this fresh note with its own damaged bytes.
    store.save(Note{"fresh", Date{0}});
    EXPECT_FALSE(store.lastError()) << "the copies do not stand in the way of the new file";
  }
  EXPECT_EQ(contents(folder / "note.json.corrupt"), damaged[0]);
  EXPECT_EQ(contents(folder / "note.json.corrupt.1"), damaged[1]);
  EXPECT_EQ(contents(folder / "note.json.corrupt.2"), damaged[2]);
  EXPECT_EQ(JSONFileStore<Note>("note.json", folder.path()).load(), (Note{"fresh", Date{0}}));
}

TEST(JSONFileStore, WhatIsNoRegularFileIsSetAsideUnopened) {
  const std::string outside = R"({"text":"outside","when":"2025-03-01T09:30:00Z"})";
  struct Case {
    const char* name;
    std::function<void(const TempFolder&)> make;  // puts something in place of note.json
    // The type of the entry itself: links are expected as S_IFLNK, not as the type of what they
    // point to.
    unsigned type;
    std::string reason;
  } cases[] = {
      {"a folder",
       [](const TempFolder& t) {
         std::filesystem::create_directory(t / "note.json");
         // A file inside shows later that the folder was moved whole, not emptied or made anew.
         put(t / "note.json" / "inside", "keep me");
       },
       S_IFDIR, "it is a folder, not a file"},
      // Opened for reading, a pipe with no writer waits for ever.
      {"a named pipe", [](const TempFolder& t) { makeFifo(t / "note.json"); }, S_IFIFO,
       "it is a named pipe, not a file"},
      {"a socket", [](const TempFolder& t) { makeSocket(t / "note.json"); }, S_IFSOCK, "it is a socket, not a file"},
      {"a link to a readable file outside",
       [](const TempFolder& t) { std::filesystem::create_symlink(t / "outside.json", t / "note.json"); }, S_IFLNK,
       "it is a symbolic link, not a file"},
      {"a link to nothing", [](const TempFolder& t) { std::filesystem::create_symlink(t / "gone", t / "note.json"); },
       S_IFLNK, "it is a symbolic link, not a file"},
  };
  for (const auto& c : cases) {
    TempFolder folder;
    put(folder / "outside.json", outside);
    c.make(folder);
    JSONFileStore<Note> store("note.json", folder.path());
    // Peek comes before load because load moves the entry away. Neither may open it: the pipe
    // would block the test.
    EXPECT_FALSE(store.peek()) << c.name;
    EXPECT_EQ(entryType(folder / "note.json"), c.type) << c.name << ": a peek leaves it where it is";
    EXPECT_FALSE(store.load()) << c.name;
    // The whole error is compared, so both the kind and the wording of the reason are fixed for
    // each type of entry.
    EXPECT_EQ(store.lastError(), (StoreError{StoreError::Kind::wrongType, "Could not read note.json: " + c.reason}))
        << c.name;
    EXPECT_EQ(store.lastSetAside(),
              (SetAsideFile{folder / "note.json", folder / "note.json.corrupt", *store.lastError()}))
        << c.name;
    EXPECT_EQ(entryType(folder / "note.json.corrupt"), c.type) << c.name << ": set aside as it was";

    // After the move the name is free, so saving creates a regular file. If the link were still
    // there, the note could end up in outside.json, which is checked below.
    store.save(Note{"new", Date{0}});
    EXPECT_EQ(entryType(folder / "note.json"), unsigned{S_IFREG}) << c.name << ": a new file in its place";
    EXPECT_EQ(JSONFileStore<Note>("note.json", folder.path()).load(), (Note{"new", Date{0}})) << c.name;
    EXPECT_EQ(contents(folder / "outside.json"), outside) << c.name << ": nothing written through a link";
    if (c.type == S_IFDIR) {
      EXPECT_EQ(contents(folder / "note.json.corrupt" / "inside"), "keep me");
    }
  }
}

TEST(JSONFileStore, AFileLargerThanItsLimitIsSetAsideUnread) {
  const std::string note = R"({"text":"x","when":"2025-03-01T09:30:00Z"})";  // 42 bytes
  struct Case {
    const char* name;
    // For example, 64 bytes is the 42-byte note and 22 spaces, still valid JSON because white
    // space may follow the value.
    std::uintmax_t size;  // note.json is the note padded with spaces to this size, or a sparse file
    // The limit is inclusive: 64 bytes pass with a limit of 64 and 65 do not.
    std::uint64_t limit;
    std::string reason;  // empty: read
  } cases[] = {
      {"at the limit", 64, 64, ""},
      {"one byte over", 65, 64, "it is 65 bytes, larger than the 64 bytes limit for this file"},
      {"a gigabyte under the usual limit", std::uintmax_t{1} << 30, kMaxDataFileBytes,
       "it is 1024 MiB, larger than the 256 MiB limit for this file"},
  };
  for (const auto& c : cases) {
    TempFolder folder;
    if (c.size < 1024) put(folder / "note.json", note + std::string(c.size - note.size(), ' '));
    else makeSparseFile(folder / "note.json", c.size);
    JSONFileStore<Note> store("note.json", folder.path(), c.limit);
    if (c.reason.empty()) {
      EXPECT_EQ(store.peek(), (Note{"x", Date{1740821400}})) << c.name;
      EXPECT_EQ(store.load(), (Note{"x", Date{1740821400}})) << c.name;
      continue;
    }
    EXPECT_FALSE(store.peek()) << c.name;
    // The size is unchanged under the same name, so the peek neither moved nor cut the file.
    EXPECT_EQ(std::filesystem::file_size(folder / "note.json"), c.size) << c.name;
    EXPECT_FALSE(store.load()) << c.name;
    EXPECT_EQ(store.lastError(), (StoreError{StoreError::Kind::tooLarge, "Could not read note.json: " + c.reason}));
    // The copy keeps its full size: an oversized file is moved whole, not truncated to the limit.
    EXPECT_EQ(std::filesystem::file_size(folder / "note.json.corrupt"), c.size) << c.name;
    EXPECT_FALSE(std::filesystem::exists(folder / "note.json")) << c.name;
  }
}

TEST(JSONFileStore, FileThatCannotBeSetAsideIsNeverOverwritten) {
  TempFolder folder;
  // A name so long that adding ".corrupt" exceeds what the file system allows: moving it
  // aside fails whoever runs the test.
  std::string name = std::string(245, 'n') + ".json";
  // The name is 245 + 5 = 250 bytes, within the usual 255-byte limit, while ".corrupt" would make
  // it 258.
  put(folder / name, "[");
  JSONFileStore<Note> store(name, folder.path());
  EXPECT_FALSE(store.load());
  ASSERT_TRUE(store.lastSetAside());
  // An entry without a copy means the move failed and the damaged file is still under its own
  // name.
  EXPECT_FALSE(store.lastSetAside()->copy);
  EXPECT_EQ(store.lastSetAside()->message(), "Could not decode " + name +
                                                 ": The text is not valid JSON. It could not be set aside, so it stays "
                                                 "at \"" +
                                                 (folder / name).string() + "\" and is not overwritten.");
  // The store remembers the failed move and refuses to write, as the only copy of the user's data
  // is still in that place.
  store.save(Note{"new", Date{0}});
  EXPECT_EQ(contents(folder / name), "[");
  ASSERT_TRUE(store.lastError());
  EXPECT_EQ(store.lastError()->kind, StoreError::Kind::write);
  // The refused write loses nothing while the store lives, but a new store would not see this
  // note.
  EXPECT_EQ(store.load(), (Note{"new", Date{0}})) << "the value is still cached";
}

TEST(JSONFileStore, SaveWritesPrettySortedPrivateFileAndCaches) {
  TempFolder folder;
  std::filesystem::path data = folder / "gone" / "Vesk Launcher";
  JSONFileStore<Note> store("note.json", data);
  Note note{"caf\xC3\xA9 a/b", Date{1740821400.9}};
  store.save(note);  // the folder does not exist yet: it is made
  EXPECT_FALSE(store.lastError());
  // The fraction .9 is cut, not rounded up to the next second, and "/" is written as "\/" in this
  // style.
  EXPECT_EQ(contents(data / "note.json"),
            "{\n  \"text\" : \"caf\xC3\xA9 a\\/b\",\n  \"when\" : \"2025-03-01T09:30:00Z\"\n}");
  EXPECT_EQ(modeOf(data / "note.json"), 0600u);
  EXPECT_EQ(modeOf(data), 0700u);
  // With the file gone, the next load can only be answered from memory.
  std::filesystem::remove(data / "note.json");
  EXPECT_EQ(store.load(), note) << "after a save the cache answers";

  std::filesystem::remove_all(folder / "gone");
  // The folder is made anew on each save that needs it, not just once when the store is first
  // used.
  store.save(Note{"again", Date{0}});
  EXPECT_TRUE(std::filesystem::exists(data / "note.json"));
  // Counts the entries in the folder: exactly one, the note itself.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(data), {}), 1) << "no temporary file left";
}

TEST(JSONFileStore, InvalidUtf8IsRepairedNotThrown) {
  TempFolder folder;
  JSONFileStore<Note> store("note.json", folder.path());
  store.save(Note{"bad\xFF", Date{0}});
  EXPECT_FALSE(store.lastError());
  JSONFileStore<Note> fresh("note.json", folder.path());
  // Read by a fresh store, so this is the repaired text from disk. The stray byte FF became
  // U+FFFD, in UTF-8 EF BF BD.
  EXPECT_EQ(fresh.load()->text, "bad\xEF\xBF\xBD");
}

TEST(JSONFileStore, RemoveDeletesTheFile) {
  TempFolder folder;
  JSONFileStore<Note> store("note.json", folder.path());
  store.save(Note{"x", Date{0}});
  store.remove();
  EXPECT_FALSE(std::filesystem::exists(folder / "note.json"));
  // Removing must also drop the cached note, or this load would still return it.
  EXPECT_FALSE(store.load());
}

TEST(DataFolder, XdgDataHomeIsUsedAndPrivate) {
  TempFolder folder;
  const char* saved = std::getenv("XDG_DATA_HOME");
  // Copied before the variable is changed, as the pointer from getenv may not stay valid. The
  // checks below are EXPECTs, which do not end the test, so the restoring lines are reached.
  std::string previous = saved ? saved : "";
  setenv("XDG_DATA_HOME", (folder / "share").c_str(), 1);
  auto data = Paths::dataDirectory();
  EXPECT_EQ(data, folder / "share" / "Vesk Launcher");
  EXPECT_EQ(modeOf(data), 0700u);
  // A file in the way: a private per-user folder elsewhere, never the shared temporary folder itself.
  std::filesystem::remove_all(folder / "share");
  // With a plain file called "share", no folder can be made below it, which forces the fallback.
  put(folder / "share", "not a folder");
  auto fallback = Paths::dataDirectory();
  EXPECT_NE(fallback.parent_path(), std::filesystem::temp_directory_path());
  EXPECT_EQ(fallback.filename(), "Vesk Launcher");
  // The parent is checked because it is what keeps other users out of a place in the shared
  // temporary folder.
  EXPECT_EQ(modeOf(fallback.parent_path()), 0700u);
  if (saved) setenv("XDG_DATA_HOME", previous.c_str(), 1);
  else unsetenv("XDG_DATA_HOME");
}
