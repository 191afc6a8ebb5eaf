/*
 * Builds small zip archives on disk, imports them, and checks both the outcome and what is left in
 * the folders. importSnippetArchive takes the archive and a parent folder for its work, and
 * returns either a SnippetCollection or a SnippetArchiveError, so a test asks which one it holds
 * before reading it. The parent folder must be empty again after success, failure and stop alike.
 * The pane test goes through importSnippetFiles and applyImportedFiles instead, which take several
 * files and change the pane's state and collections.
 */
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <functional>
#include <set>
#include <variant>

#include "import/snippet_archive_import.hpp"
#include "settings/panes/snippets/snippet_files_import.hpp"
#include "support/file_bytes.hpp"
#include "support/temp_folder.hpp"
#include "support/zip_fixture.hpp"

namespace vesk {
namespace {

using testing::TempFolder;
using testing::ZipFixture;

// The uid, name and keyword all come from `keyword`, so a wrongly imported entry can be told by
// its keyword alone. dump() escapes the line break in a text such as "Best,\nMe", which keeps the
// JSON valid.
std::string snippetJSON(const std::string& keyword, const std::string& text) {
  return nlohmann::json{
      {"alfredsnippet", {{"uid", "UID-" + keyword}, {"name", keyword}, {"keyword", keyword}, {"snippet", text}}}}
      .dump();
}

const std::string kPlist =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">\n<dict>\n"
    "  <key>snippetkeywordprefix</key>\n  <string>;</string>\n</dict>\n</plist>\n";

// Lists direct children only. The iterator throws when the folder is missing, so an empty result
// also proves that the import left the parent folder itself in place.
std::set<std::string> namesIn(const std::filesystem::path& folder) {
  std::set<std::string> names;
  for (const auto& item : std::filesystem::directory_iterator(folder)) names.insert(item.path().filename().string());
  return names;
}

class SnippetArchive : public ::testing::Test {
 protected:
  // secret.json is a valid snippet outside both folders: following the symlink to it would show up
  // as the keyword "secret".
  void SetUp() override {
    std::filesystem::create_directory(root / "in");
    std::filesystem::create_directory(work());
    testing::put(root / "secret.json", snippetJSON("secret", "do not import"));
  }
  std::filesystem::path work() const { return root / "tmp"; }

  TempFolder root;
};

TEST_F(SnippetArchive, HostileEntriesAreSkippedAndOnlyTheRealSnippetsImported) {
  const auto file = root / "in" / "Work.alfredsnippets";
  {
    // The block destroys the fixture before the import opens the file, so nothing its destructor
    // does can come after the read.
    ZipFixture zip(file);
    zip.file("info.plist", kPlist);
    // One snippet is stored and the next deflated, so both ways of packing an entry must be read.
    zip.file("date.json", snippetJSON("date", "{date}"), /*deflate=*/false);
    zip.file("sig.json", snippetJSON("sig", "Best,\nMe"), /*deflate=*/true);
    zip.file("../evil.json", snippetJSON("evil", "up"));
    zip.file("/abs.json", snippetJSON("abs", "root"));
    zip.file("sub/x.json", snippetJSON("nested", "deep"));
    zip.symlink("link.json", root / "secret.json");
    zip.hardlink("hard.json", "sig.json");
    // 200 MiB of zeros pack into very little, so the small size of the archive says nothing about
    // what unpacking it would write.
    zip.zeros("zeros.json", 200u << 20);
  }

  auto result = importSnippetArchive(file, work());

  // The message is evaluated only when the assertion fails, which is when the result holds the
  // error that std::get asks for.
  ASSERT_TRUE(std::holds_alternative<SnippetCollection>(result)) << std::get<SnippetArchiveError>(result).message;
  const auto& collection = std::get<SnippetCollection>(result);
  EXPECT_EQ(collection.name, "Work");
  EXPECT_EQ(collection.prefix, ";");
  std::set<std::string> keywords;
  for (const auto& snippet : collection.snippets) keywords.insert(snippet.keyword);
  EXPECT_EQ(keywords, (std::set<std::string>{"date", "sig"}));
  // "../evil.json" resolved against the work folder would land here; resolved against a folder
  // inside it, it would land in tmp, which is checked below.
  EXPECT_EQ(namesIn(root.path()), (std::set<std::string>{"in", "tmp", "secret.json"}));
  EXPECT_EQ(namesIn(root / "in"), (std::set<std::string>{"Work.alfredsnippets"}));
  EXPECT_TRUE(namesIn(work()).empty()) << "the work folder must be removed";
  EXPECT_FALSE(std::filesystem::exists("/abs.json"));
}

TEST_F(SnippetArchive, FailuresNameTheFileAndLeaveNoWorkFolder) {
  testing::put(root / "in" / "notzip.txt", "just some text");
  {
    ZipFixture zip(root / "in" / "empty.alfredsnippets");
    zip.file("info.plist", kPlist);
  }
  {
    ZipFixture zip(root / "in" / "big.zip");
    // Each part is 921,600 bytes, under the first cap of 1,048,576. Two make 1,843,200, still
    // under the second cap of 2,097,152, and the third brings the sum to 2,764,800. The sum is
    // what fails, not a single entry.
    for (int i = 0; i < 3; ++i) zip.zeros("part" + std::to_string(i) + ".json", 900 << 10);
  }
  const SnippetArchiveLimits smallCaps{1 << 20, 2 << 20};
  struct Case {
    std::string file;
    SnippetArchiveError::Kind kind;
    std::string message;
  };
  // A file that is no zip and one that does not exist share a kind. An archive with only
  // info.plist has a kind of its own but the same wording.
  const Case cases[] = {
      {"notzip.txt", SnippetArchiveError::Kind::unreadable,
       "notzip.txt: The file holds no snippets that can be imported."},
      {"empty.alfredsnippets", SnippetArchiveError::Kind::noSnippets,
       "empty.alfredsnippets: The file holds no snippets that can be imported."},
      {"big.zip", SnippetArchiveError::Kind::tooLarge, "big.zip: The archive is too large to import."},
      {"missing.zip", SnippetArchiveError::Kind::unreadable,
       "missing.zip: The file holds no snippets that can be imported."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    auto result = importSnippetArchive(root / "in" / c.file, work(), smallCaps);
    ASSERT_TRUE(std::holds_alternative<SnippetArchiveError>(result));
    const auto& error = std::get<SnippetArchiveError>(result);
    EXPECT_EQ(error.kind, c.kind);
    EXPECT_EQ(failureMessage(root / "in" / c.file, error), c.message);
    EXPECT_TRUE(namesIn(work()).empty());
  }
}

TEST_F(SnippetArchive, ProgressRisesToTheEndAndAStopAnywhereLeavesNoWorkFolder) {
  const auto file = root / "in" / "Many.alfredsnippets";
  {
    ZipFixture zip(file);
    zip.file("info.plist", kPlist);
    for (int i = 0; i < 300; ++i)
      zip.file("s" + std::to_string(i) + ".json", snippetJSON("k" + std::to_string(i), "text"));
  }
  std::vector<double> heard;
  // Returning true lets the import go on; the stop cases below return false.
  auto result = importSnippetArchive(file, work(), {}, [&](double fraction) {
    heard.push_back(fraction);
    return true;
  });
  ASSERT_TRUE(std::holds_alternative<SnippetCollection>(result));
  EXPECT_EQ(std::get<SnippetCollection>(result).snippets.size(), 300u);
  ASSERT_FALSE(heard.empty());
  // Equal neighbours pass is_sorted: progress may stand still but not fall back.
  EXPECT_TRUE(std::is_sorted(heard.begin(), heard.end()));
  EXPECT_GE(heard.front(), 0.0);
  EXPECT_LT(heard.front(), 0.1);
  EXPECT_DOUBLE_EQ(heard.back(), 1.0);

  struct Case {
    const char* when;
    std::function<bool(double)> goOn;
  };
  // Each callback refuses at the first fraction it is given at or above its bound, so the stop
  // comes at a different stage of the same archive.
  const Case cases[] = {
      {"at once", [](double) { return false; }},
      {"while unpacking", [](double fraction) { return fraction < 0.25; }},
      {"while reading", [](double fraction) { return fraction < 0.75; }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.when);
    auto stopped = importSnippetArchive(file, work(), {}, c.goOn);
    ASSERT_TRUE(std::holds_alternative<SnippetArchiveError>(stopped));
    EXPECT_EQ(std::get<SnippetArchiveError>(stopped),
              (SnippetArchiveError{SnippetArchiveError::Kind::stopped, "The import was stopped."}));
    EXPECT_TRUE(namesIn(work()).empty());
  }
}

// x.zip does not exist either, yet the kind is workFolder and not unreadable: the work folder's
// failure takes precedence. The parents "no" and "such" are missing too, and the import must not
// create them.
TEST_F(SnippetArchive, AnUncreatableWorkFolderIsAFailure) {
  auto result = importSnippetArchive(root / "in" / "x.zip", root / "no" / "such" / "folder");
  ASSERT_TRUE(std::holds_alternative<SnippetArchiveError>(result));
  EXPECT_EQ(std::get<SnippetArchiveError>(result).kind, SnippetArchiveError::Kind::workFolder);
}

TEST_F(SnippetArchive, SnippetsPaneImportAppendsSelectsAndKeepsTheLastFailure) {
  const auto exportFile = root / "in" / "Work.alfredsnippets";
  {
    ZipFixture zip(exportFile);
    zip.file("info.plist", kPlist);
    zip.file("sig.json", snippetJSON("sig", "Best"));
  }
  testing::put(root / "in" / "notzip.txt", "plain text");
  std::vector<SnippetCollection> collections(1);
  const std::string firstID = collections[0].id;
  SnippetsPaneState state{firstID, "a-snippet", "filter", std::nullopt};

  // The bad file stands between two good ones: it must not keep the third from being imported, nor
  // may the third's success clear its error.
  applyImportedFiles(importSnippetFiles({exportFile, root / "in" / "notzip.txt", exportFile}, work()), state,
                     collections);

  ASSERT_EQ(collections.size(), 3u);
  EXPECT_EQ(collections[0].id, firstID);
  EXPECT_EQ(collections[1].name, "Work");
  EXPECT_EQ(collections[2].name, "Work");
  // The same archive imported twice gives two collections with ids of their own, so selecting by
  // id stays unambiguous.
  EXPECT_NE(collections[1].id, collections[2].id);
  // The last imported collection is selected. The old snippet selection belonged to another
  // collection and is dropped, while the filter text stays.
  EXPECT_EQ(state.collectionID, collections[2].id);
  EXPECT_EQ(state.snippetID, std::nullopt);
  EXPECT_EQ(state.filter, "filter");
  EXPECT_EQ(state.importError, "notzip.txt: The file holds no snippets that can be imported.");
  EXPECT_TRUE(namesIn(work()).empty());
}

TEST(SnippetArchiveNames, CollectionNameDropsOnlyTheLastExtension) {
  EXPECT_EQ(collectionName("/a/Work.alfredsnippets"), "Work");
  EXPECT_EQ(collectionName("/a/my.team.alfredsnippets"), "my.team");
  EXPECT_EQ(collectionName("/a/plain"), "plain");
}

TEST(SnippetArchiveNames, OnlyOnePlainNameIsWritten) {
  // Leading dots are no reason to refuse a name: only exactly "." and ".." are special.
  for (const char* name : {"a.json", "info.plist", ".hidden", "..x"}) EXPECT_TRUE(isPlainEntryName(name)) << name;
  // A backslash is refused like a slash although Linux allows it in a file name, and "sub/" is how
  // a zip names a folder.
  for (const char* name : {"", ".", "..", "../a", "/a", "a/b", "a\\b", "sub/"})
    EXPECT_FALSE(isPlainEntryName(name)) << name;
}

}  // namespace
}  // namespace vesk
