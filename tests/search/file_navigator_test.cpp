/*
 * Checks how a typed folder path becomes a listing. FileNavigator::parse splits the text into a
 * folder, a filter and the typed beginning, and FileNavigator::list turns such a query into ranked
 * rows. The parsing tests are pure text and touch no disk, while the listing tests create real
 * entries in a temporary folder. Only the last test reads the machine's own root folder, so it
 * checks how the fields relate and not which entries exist.
 */
#include "search/file_navigator.hpp"

#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "support/temp_folder.hpp"

namespace vesk {
namespace {

namespace fs = std::filesystem;
using std::nullopt;

TEST(FolderPathParsing, SplitsFolderAndFilter) {
  struct Case {
    const char* typed;
    std::optional<NavigationQuery> expected;
  };
  // The text is cut after its last slash: /Users/ann/Doc gives the folder /Users/ann, the filter
  // Doc and the typed beginning /Users/ann/. Doubled slashes collapse in the folder but stay in
  // the typed part, and dots are left unresolved. A tilde counts only alone or before a slash, so
  // ~ann/x is refused.
  const Case cases[] = {
      {"/", NavigationQuery{"/", "", "/"}},
      {"//", NavigationQuery{"/", "", "//"}},
      {"/Users/ann/Doc", NavigationQuery{"/Users/ann", "Doc", "/Users/ann/"}},
      {"/Users//ann/", NavigationQuery{"/Users/ann", "", "/Users//ann/"}},
      {"/a/../b/./c", NavigationQuery{"/a/../b/.", "c", "/a/../b/./"}},
      {"~", NavigationQuery{"/Users/ann", "", "~/"}},
      {"~/", NavigationQuery{"/Users/ann", "", "~/"}},
      {"~/Desk", NavigationQuery{"/Users/ann", "Desk", "~/"}},
      {"~/Documents/re port", NavigationQuery{"/Users/ann/Documents", "re port", "~/Documents/"}},
      {"~ann/x", nullopt},
      {"~x", nullopt},
      {"Users/ann", nullopt},
      {" /", nullopt},
      {"", nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(FileNavigator::parse(c.typed, "/Users/ann"), c.expected) << c.typed;
}

// The home folder's own trailing slash must not end up doubled in /root/x.
TEST(FolderPathParsing, HomeWithTrailingSlashIsNormalised) {
  EXPECT_EQ(FileNavigator::parse("~/x/", "/root/"), (NavigationQuery{"/root/x", "", "~/x/"}));
  EXPECT_EQ(FileNavigator::parse("~", "/root/"), (NavigationQuery{"/root", "", "~/"}));
}

TEST(FolderPathParsing, ParentText) {
  struct Case {
    const char* typed;
    const char* home;
    std::optional<std::string> parent;
  };
  // The parent belongs to the listed folder, so a filter does not count: ~/Documents/x goes to ~/
  // like ~/Documents/ does. Going up from ~/ leaves the tilde form, and the root has no parent.
  // Only one step is removed, so /usr// becomes /usr/.
  const Case cases[] = {
      {"~/Documents/", "/Users/ann", "~/"},
      {"~/Documents/x", "/Users/ann", "~/"},
      {"/Users/ann/", "/Users/ann", "/Users/"},
      {"/Users/", "/Users/ann", "/"},
      {"~/", "/Users/ann", "/Users/"},
      {"~", "/Users/ann", "/Users/"},
      // The folder above /root is the root itself: one slash, not two.
      {"~/", "/root", "/"},
      {"/", "/Users/ann", nullopt},
      {"//", "/Users/ann", nullopt},
      {"/usr//", "/Users/ann", "/usr/"},
  };
  for (const auto& c : cases) {
    auto query = FileNavigator::parse(c.typed, c.home);
    // The query is dereferenced next, so a text that does not parse has to end the test here.
    ASSERT_TRUE(query) << c.typed;
    EXPECT_EQ(query->parentQuery(), c.parent) << c.typed << " with home " << c.home;
  }
}

// The leading colons are needed because testing inside vesk names the project's own namespace, the
// one that TempFolder comes from.
class FolderListing : public ::testing::Test {
 protected:
  // The stream is a temporary that closes at the end of the statement, so the file is complete
  // before any listing reads it.
  void touch(const std::string& name) { std::ofstream(folder / name) << "x"; }
  void makeFolder(const std::string& name) { fs::create_directories(folder / name); }

  // The typed beginning is deliberately unrelated to the real folder. Completions that start with
  // ~/box/ can then only come from the typed text and not from the path on disk.
  NavigationQuery query(const std::string& filter) const {
    return NavigationQuery{folder.path().string(), filter, "~/box/"};
  }
  std::vector<std::string> titles(const std::vector<RankedResult>& rows) const {
    std::vector<std::string> out;
    for (const auto& row : rows) out.push_back(row.item.title);
    return out;
  }

  testing::TempFolder folder;
};

TEST_F(FolderListing, EmptyFilterListsFolderRowThenNamesIgnoringCase) {
  touch("Zeta");
  touch("alpha");
  makeFolder("Beta");
  touch(".hidden");
  // With the parent taken as home, the folder's subtitle must shorten to a tilde, a slash and its
  // name.
  const std::string home = folder.path().parent_path().string();

  auto rows = FileNavigator::list(query(""), false, home, 300);
  ASSERT_EQ(titles(rows), (std::vector<std::string>{folder.path().filename().string(), "alpha", "Beta", "Zeta"}));

  const RankedResult& self = rows[0];
  EXPECT_EQ(self.item.id, folder.path().string());
  EXPECT_EQ(self.item.path, folder.path().string());
  EXPECT_EQ(self.item.subtitle, "~/" + folder.path().filename().string());
  EXPECT_EQ(self.item.kind, ItemKind::folder);
  EXPECT_EQ(self.score, 2.0);
  EXPECT_EQ(self.matchScore, 1.0);
  EXPECT_EQ(self.item.autocomplete, nullopt);

  const RankedResult& beta = rows[2];
  EXPECT_EQ(beta.item.id, (folder / "Beta").string());
  EXPECT_EQ(beta.item.kind, ItemKind::folder);
  EXPECT_EQ(beta.item.autocomplete, "~/box/Beta/");
  EXPECT_EQ(beta.item.subtitle, "");
  EXPECT_EQ(beta.score, 0);
  EXPECT_TRUE(beta.highlight.empty());
  EXPECT_EQ(rows[1].item.kind, ItemKind::file);
  EXPECT_EQ(rows[1].item.autocomplete, "~/box/alpha");
}

// A filter that begins with a dot shows hidden entries even when the setting is off, but "en"
// finds .env only when it is on.
TEST_F(FolderListing, HiddenEntriesFollowTheSettingOrADotFilter) {
  touch(".env");
  touch("notes");
  struct Case {
    const char* filter;
    bool showHidden;
    std::vector<std::string> entries;
  };
  const Case cases[] = {
      {"", false, {"notes"}}, {"", true, {".env", "notes"}}, {".e", false, {".env"}},
      {"en", false, {}},      {"en", true, {".env"}},
  };
  for (const auto& c : cases) {
    auto rows = FileNavigator::list(query(c.filter), c.showHidden, "", 300);
    auto names = titles(rows);
    // An empty filter puts the listed folder itself first, and that row is not part of the
    // expected entries.
    if (std::string(c.filter).empty()) names.erase(names.begin());  // the folder row
    EXPECT_EQ(names, c.entries) << "filter '" << c.filter << "' hidden " << c.showHidden;
  }
}

TEST_F(FolderListing, FilterRanksMatchesAndDropsWeakOnes) {
  touch("report.txt");
  touch("Quarterly Report.pdf");
  touch("xrxexpxoxrxtx");  // only a scattered subsequence of "report"
  touch("photo.png");

  auto rows = FileNavigator::list(query("report"), false, "", 300);
  ASSERT_EQ(titles(rows), (std::vector<std::string>{"report.txt", "Quarterly Report.pdf"}));
  EXPECT_GT(rows[0].score, rows[1].score);
  EXPECT_EQ(rows[0].score, rows[0].matchScore);
  // Highlights are character positions in the title, here the six letters of "report".
  EXPECT_EQ(rows[0].highlight, (std::vector<std::uint32_t>{0, 1, 2, 3, 4, 5}));

  // Three spaces are not an empty filter, so the folder row is missing, yet they match everything
  // and leave each score at 0.
  auto spaces = FileNavigator::list(query("   "), false, "", 300);
  EXPECT_EQ(titles(spaces),
            (std::vector<std::string>{"photo.png", "Quarterly Report.pdf", "report.txt", "xrxexpxoxrxtx"}))
      << "a blank filter lists every entry without a folder row";
  for (const auto& row : spaces) EXPECT_EQ(row.score, 0);
}

TEST_F(FolderListing, BundlesAndLinksGetTheirKinds) {
  makeFolder("Safari.app");
  makeFolder("Real");
  touch("Notes.app");
  // A link to a folder counts as a folder and completes with a slash. The next link points to a
  // name that does not exist and must still appear, as a file.
  fs::create_directory_symlink(folder / "Real", folder / "LinkToReal");
  fs::create_symlink(folder / "gone", folder / "Broken");

  auto rows = FileNavigator::list(query(""), false, "", 300);
  std::map<std::string, std::pair<ItemKind, std::string>> seen;
  // Starts at 1 to skip the folder row. A title that was not listed would get a default entry with
  // an empty text when looked up below, so its check fails instead of crashing.
  for (size_t i = 1; i < rows.size(); ++i)
    seen[rows[i].item.title] = {rows[i].item.kind, rows[i].item.autocomplete.value_or("?")};
  EXPECT_EQ(seen["Safari.app"], std::make_pair(ItemKind::application, std::string("~/box/Safari.app")));
  EXPECT_EQ(seen["Notes.app"], std::make_pair(ItemKind::application, std::string("~/box/Notes.app")));
  EXPECT_EQ(seen["Real"], std::make_pair(ItemKind::folder, std::string("~/box/Real/")));
  EXPECT_EQ(seen["LinkToReal"], std::make_pair(ItemKind::folder, std::string("~/box/LinkToReal/")));
  EXPECT_EQ(seen["Broken"], std::make_pair(ItemKind::file, std::string("~/box/Broken")));
}

TEST_F(FolderListing, AThousandEntriesAreCutAfterSorting) {
  // Created in reverse so that the cut cannot come from the file system's order.
  for (int i = 999; i >= 0; --i) {
    char name[16];
    // Padding to four digits makes name order equal to number order, which the positions checked
    // below rely on.
    std::snprintf(name, sizeof name, "f%04d", i);
    touch(name);
  }
  auto rows = FileNavigator::list(query(""), false, "", 300);
  // The limit applies to entries only: 300 of them plus the folder row make 301, so index 300
  // holds f0299.
  ASSERT_EQ(rows.size(), 301u);
  EXPECT_EQ(rows[0].item.path, folder.path().string());
  EXPECT_EQ(rows[1].item.title, "f0000");
  EXPECT_EQ(rows[300].item.title, "f0299");

  // f0900 to f0999 begin with the filter and come before the looser matches, in name order.
  auto filtered = FileNavigator::list(query("f09"), false, "", 300);
  // Index 100 is read below, so more than the hundred names beginning with f09 must match. Names
  // such as f0009 contain the same characters in order and supply the looser ones.
  ASSERT_GT(filtered.size(), 100u);
  EXPECT_EQ(filtered[0].item.title, "f0900");
  EXPECT_EQ(filtered[99].item.title, "f0999");
  EXPECT_GT(filtered[99].score, filtered[100].score);
}

// A missing folder, or a file in its place, raises no error. An empty filter still gives the
// folder row alone, and any other filter gives nothing.
TEST_F(FolderListing, UnreadableFoldersListNoEntries) {
  touch("plain");
  const std::string missing = (folder / "missing").string();
  const std::string file = (folder / "plain").string();
  struct Case {
    std::string directory;
    std::string filter;
    std::size_t rows;
  };
  const Case cases[] = {
      {missing, "", 1},
      {missing, "x", 0},
      {file, "", 1},
      {file, "p", 0},
  };
  for (const auto& c : cases) {
    auto rows = FileNavigator::list(NavigationQuery{c.directory, c.filter, "/x/"}, true, "", 300);
    ASSERT_EQ(rows.size(), c.rows) << c.directory << " filter " << c.filter;
    if (c.rows == 1) {
      EXPECT_EQ(rows[0].item.path, c.directory);
    }
  }
}

TEST(FolderListingRoot, RootRowIsTitledSlashAndEntriesHaveOneSlash) {
  // This home is not a parent of the root, so the subtitle stays a plain slash.
  auto rows = FileNavigator::list(NavigationQuery{"/", "", "/"}, false, "/nonexistent-home", 300);
  ASSERT_FALSE(rows.empty());
  EXPECT_EQ(rows[0].item.title, "/");
  EXPECT_EQ(rows[0].item.subtitle, "/");
  for (size_t i = 1; i < rows.size(); ++i) {
    EXPECT_EQ(rows[i].item.path, "/" + rows[i].item.title);
    // Only the beginning is compared, because folders have a further slash at the end and files do
    // not.
    EXPECT_TRUE(rows[i].item.autocomplete->starts_with("/" + rows[i].item.title));
  }
}

}  // namespace
}  // namespace vesk
