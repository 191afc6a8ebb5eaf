/*
 * Checks how search settings are built, read from JSON, written back and used to exclude paths,
 * and the table of file categories behind one of their lists. The JSON tests go through decode()
 * and mostly compare whole records, so a field that drifts from its default shows even in a test
 * that names only other fields. The exclusion tests share a fixture that fixes HOME, because
 * entries starting with "~" are resolved against it.
 */
#include "search/search_settings.hpp"

#include <gtest/gtest.h>

#include <cstdlib>

#include "foundation/json_read.hpp"

namespace vesk {
namespace {

using std::string;
using std::vector;

// Text that is not JSON would already fail in parse, before any settings are converted. Documents
// meant to test the conversion must therefore be valid JSON themselves.
SearchSettings decode(const char* document) { return json::parse(document).get<SearchSettings>(); }

TEST(SearchSettingsJson, EmptyObjectGivesTheDefaults) {
  const SearchSettings& defaults = SearchSettings::defaults();
  EXPECT_EQ(decode("{}"), defaults);
  // Ties the shared defaults to a plain SearchSettings{}, which later tests edit to build their
  // expected value.
  EXPECT_EQ(defaults, SearchSettings{});

  EXPECT_TRUE(defaults.includeApplications && defaults.includeSystemSettings && defaults.includeSystemCommands &&
              defaults.includeFiles && defaults.includeCalculator);
  // The expected list is worked out from the live environment, since the default follows the XDG
  // variables of the machine running the tests. A fixed list would fail wherever they are set.
  EXPECT_EQ(defaults.applicationFolders,
            SearchSettings::xdgApplicationFolders(std::getenv("XDG_DATA_HOME"), std::getenv("XDG_DATA_DIRS")));
  EXPECT_EQ(defaults.fileScopes, vector<string>{"~"});
  EXPECT_EQ(defaults.excludedPaths, (vector<string>{"~/.local/share/Trash", "~/.cache"}));
  // Vectors compare element by element, so the default must list the categories in the order of
  // kAllFileCategories, not just contain them.
  EXPECT_EQ(defaults.fileCategories, (vector<FileCategory>(kAllFileCategories.begin(), kAllFileCategories.end())));
  EXPECT_EQ(defaults.fileResultLimit, 3);
  EXPECT_EQ(defaults.maxResults, 9);
  EXPECT_EQ(defaults.webSearches, WebSearch::defaults());
  EXPECT_TRUE(defaults.showFallbacks);
  EXPECT_TRUE(defaults.fileNavigation);
  EXPECT_FALSE(defaults.showHiddenFiles);
  EXPECT_TRUE(defaults.showPreview);
}

TEST(SearchSettingsDefaults, ApplicationFoldersFollowTheXDGVariables) {
  struct Case {
    const char* dataHome;
    const char* dataDirs;
    vector<string> folders;
  };
  // A null pointer stands for an unset variable, as getenv returns it, and gives the same standard
  // folders as an empty one. In the third case "/opt/share:/usr/share/:/usr/share" has three
  // entries but yields two folders: the trailing slash is dropped, which makes the last two the
  // same, and the first of them keeps its place. In the fourth, "share" is relative and the two
  // entries after the last colons are empty, so only /usr/share remains.
  const Case cases[] = {
      {nullptr, nullptr, {"~/.local/share/applications", "/usr/local/share/applications", "/usr/share/applications"}},
      {"", "", {"~/.local/share/applications", "/usr/local/share/applications", "/usr/share/applications"}},
      {"/data/me",
       "/opt/share:/usr/share/:/usr/share",
       {"/data/me/applications", "/opt/share/applications", "/usr/share/applications"}},
      // Relative entries mean nothing; the standard user folder stands in for a relative home.
      {"relative", "share:/usr/share::", {"~/.local/share/applications", "/usr/share/applications"}},
  };
  for (const Case& c : cases) {
    // Null is printed as "unset" because the first two cases expect the same folders and would
    // otherwise be hard to tell apart in a failure.
    EXPECT_EQ(SearchSettings::xdgApplicationFolders(c.dataHome, c.dataDirs), c.folders)
        << (c.dataHome ? c.dataHome : "unset") << " / " << (c.dataDirs ? c.dataDirs : "unset");
  }
}

TEST(SearchSettingsJson, PresentKeysReplaceDefaultsWhole) {
  SearchSettings read = decode(R"({
    "maxResults": null,
    "fileResultLimit": 0,
    "fileCategories": ["images", "pdfs"],
    "webSearches": [],
    "fileScopes": [],
    "excludedPaths": ["/tmp/"],
    "showHiddenFiles": true,
    "includeFiles": false,
    "someFutureKey": {"x": 1}
  })");
  // Starts from the defaults and sets only what the document changes. maxResults is not touched
  // although the document names it: null reads like a missing key and leaves 9. The unknown key
  // leaves no trace, while an empty list is a real value and replaces the default list.
  SearchSettings expected;
  expected.fileResultLimit = 0;
  expected.fileCategories = {FileCategory::images, FileCategory::pdfs};
  expected.webSearches = {};
  expected.fileScopes = {};
  expected.excludedPaths = {"/tmp/"};
  expected.showHiddenFiles = true;
  expected.includeFiles = false;
  EXPECT_EQ(read, expected);

  // No clamping and no merging.
  EXPECT_EQ(decode(R"({"maxResults": 0})").maxResults, 0);
  // Code that uses maxResults can therefore receive zero or a negative number from a document.
  EXPECT_EQ(decode(R"({"maxResults": -4})").maxResults, -4);
  EXPECT_EQ(decode(R"({"fileCategories": []})").fileCategories, vector<FileCategory>{});
  // Duplicates are kept as well: two entries in the document give two in the list.
  EXPECT_EQ(decode(R"({"fileCategories": ["code", "code"]})").fileCategories,
            (vector<FileCategory>{FileCategory::code, FileCategory::code}));
}

TEST(SearchSettingsJson, AWronglyTypedValueFailsTheWholeRecord) {
  // Each document is valid JSON with one thing wrong, so the error comes from the conversion. 2.5
  // is not cut to 2, 1 is not taken for true, and "Images" fails because category names are
  // case-sensitive. One bad element fails the record instead of being dropped from its list. The
  // web search lacks isFallback, and the last two documents are not objects at all.
  const char* documents[] = {
      R"({"maxResults": "9"})",
      R"({"maxResults": 2.5})",
      R"({"includeFiles": "true"})",
      R"({"includeFiles": 1})",
      R"({"fileScopes": "~"})",
      R"({"excludedPaths": ["~/Library", 3]})",
      R"({"fileCategories": ["images", "movies"]})",
      R"({"fileCategories": ["Images"]})",
      R"({"webSearches": [{"id": "g", "keyword": "g", "name": "G", "url": "u", "isEnabled": true}]})",
      R"([])",
      R"("search")",
  };
  for (const char* document : documents) EXPECT_THROW(decode(document), DecodeError) << document;
}

TEST(SearchSettingsJson, WritesAllSixteenKeysAndReadsThemBack) {
  SearchSettings changed;
  changed.maxResults = 20;
  changed.fileCategories = {FileCategory::other};
  changed.webSearches = {WebSearch{"x", "x", "X", "https://x.example/?q={query}", false, true}};
  changed.showFallbacks = false;
  json written = changed;
  // Only four fields were changed above, so the count shows that fields still at their default are
  // written too.
  EXPECT_EQ(written.size(), 16u);
  EXPECT_EQ(written["fileCategories"], json::parse(R"(["other"])"));
  EXPECT_EQ(written.get<SearchSettings>(), changed);
  EXPECT_EQ(json(SearchSettings::defaults()).get<SearchSettings>(), SearchSettings::defaults());
}

TEST(SearchSettingsJson, EveryFieldWrittenIsReadBack) {
  // One change per field, each away from its default: a key left out on either side loses it.
  struct Case {
    const char* key;
    // A plain function pointer is enough because the lambdas in the table capture nothing.
    void (*change)(SearchSettings&);
  };
  const Case cases[] = {
      {"includeApplications", [](SearchSettings& s) { s.includeApplications = false; }},
      {"includeSystemSettings", [](SearchSettings& s) { s.includeSystemSettings = false; }},
      {"includeSystemCommands", [](SearchSettings& s) { s.includeSystemCommands = false; }},
      {"includeFiles", [](SearchSettings& s) { s.includeFiles = false; }},
      {"includeCalculator", [](SearchSettings& s) { s.includeCalculator = false; }},
      {"applicationFolders", [](SearchSettings& s) { s.applicationFolders = {"/opt/apps"}; }},
      {"fileScopes",
       [](SearchSettings& s) {
         s.fileScopes = {"~/Documents", "/srv"};
       }},
      {"excludedPaths", [](SearchSettings& s) { s.excludedPaths = {}; }},
      {"fileCategories", [](SearchSettings& s) { s.fileCategories = {FileCategory::media}; }},
      {"fileResultLimit", [](SearchSettings& s) { s.fileResultLimit = 0; }},
      {"maxResults", [](SearchSettings& s) { s.maxResults = 15; }},
      {"webSearches", [](SearchSettings& s) { s.webSearches = {}; }},
      {"showFallbacks", [](SearchSettings& s) { s.showFallbacks = false; }},
      {"fileNavigation", [](SearchSettings& s) { s.fileNavigation = false; }},
      {"showHiddenFiles", [](SearchSettings& s) { s.showHiddenFiles = true; }},
      {"showPreview", [](SearchSettings& s) { s.showPreview = false; }},
  };
  const json defaults = SearchSettings::defaults();
  // A newly written key without a case makes the counts differ, so the table cannot quietly fall
  // behind the settings.
  ASSERT_EQ(std::size(cases), defaults.size()) << "a case for every key written";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    SearchSettings changed;
    c.change(changed);
    const json written = changed;
    // This shows that the key carries the changed field; the next check shows that reading
    // restores it. If the reader skipped the key, the field would come back as its default and the
    // records would differ.
    EXPECT_NE(written.at(c.key), defaults.at(c.key));
    EXPECT_EQ(written.get<SearchSettings>(), changed);
  }
}

// Pins HOME so that "~" means /Users/ann whoever runs the tests. The environment belongs to the
// whole process, so the old value must be put back or later tests in the same program would see
// this one.
class SearchSettingsExclusion : public testing::Test {
 protected:
  void SetUp() override {
    const char* home = std::getenv("HOME");
    // The text is copied because the pointer from getenv may no longer be valid once setenv
    // changes the variable.
    if (home != nullptr) savedHome_ = home;
    setenv("HOME", "/Users/ann", 1);
  }
  void TearDown() override {
    // A variable that was not set is removed again instead of being left as an empty string, which
    // is a different state.
    if (savedHome_) {
      setenv("HOME", savedHome_->c_str(), 1);
    } else {
      unsetenv("HOME");
    }
  }

 private:
  // Empty when HOME was not set before the test.
  std::optional<string> savedHome_;
};

TEST_F(SearchSettingsExclusion, DefaultEntriesExcludeTheFolderAndWhatIsBelowIt) {
  // The defaults keep "~/.cache" with its tilde, so they match under /Users/ann even if another
  // test built the shared object while HOME was different.
  const SearchSettings& settings = SearchSettings::defaults();
  struct Case {
    const char* path;
    bool excluded;
  };
  // Matching goes by whole path components: .cacheOld begins with the same characters as .cache
  // but is another folder. Excluding Trash does not exclude its parent /Users/ann/.local/share.
  const Case cases[] = {
      {"/Users/ann/.cache", true},
      {"/Users/ann/.cache/thumbnails/x.png", true},
      {"/Users/ann/.local/share/Trash/files/old.txt", true},
      {"/Users/ann/.cacheOld", false},
      {"/Users/ann/.local/share", false},
      {"/Users/ann", false},
      {"~/.cache/x", false},  // the path itself is not expanded
      {"/", false},
      {"", false},
  };
  for (const auto& c : cases) EXPECT_EQ(settings.isExcluded(c.path), c.excluded) << c.path;
}

TEST_F(SearchSettingsExclusion, EntriesAsWritten) {
  SearchSettings settings;
  // An entry with a trailing slash covers what lies below the folder but not the folder itself.
  settings.excludedPaths = {"/tmp/"};
  EXPECT_TRUE(settings.isExcluded("/tmp/a"));
  EXPECT_FALSE(settings.isExcluded("/tmp")) << "the entry is /tmp/ even after its slash is added";

  settings.excludedPaths = {};
  EXPECT_FALSE(settings.isExcluded("/Users/ann/Library"));

  settings.excludedPaths = {"~"};
  EXPECT_TRUE(settings.isExcluded("/Users/ann"));
  EXPECT_TRUE(settings.isExcluded("/Users/ann/x"));
  // The first ten characters equal the expanded "~", but the next one is not a slash, so this is
  // another user's folder.
  EXPECT_FALSE(settings.isExcluded("/Users/anna"));

  // Paths compare by canonical equivalence: a decomposed é is the same folder.
  settings.excludedPaths = {"~/Caf\u00e9"};
  EXPECT_TRUE(settings.isExcluded("/Users/ann/Cafe\u0301"));
  EXPECT_TRUE(settings.isExcluded("/Users/ann/Cafe\u0301/menu.pdf"));
  // Equivalence joins two spellings of the same accented letter; it does not drop the accent.
  EXPECT_FALSE(settings.isExcluded("/Users/ann/Cafe"));

  // A literal "/" keeps its meaning: everything.
  settings.excludedPaths = {"/"};
  EXPECT_TRUE(settings.isExcluded("/Users/ann/Documents/a.txt"));
}

TEST_F(SearchSettingsExclusion, EmptyEntryExcludesNothing) {
  SearchSettings settings;
  // If the empty entry were handled as a folder, adding a slash would give "/", which excludes
  // everything. The second entry shows that the rest of the list still counts after an empty one.
  settings.excludedPaths = {"", "/Volumes/Backup"};
  EXPECT_FALSE(settings.isExcluded("/Users/ann/Documents/a.txt"));
  EXPECT_FALSE(settings.isExcluded("/"));
  EXPECT_TRUE(settings.isExcluded("/Volumes/Backup/2024"));
}

TEST(FileCategory, TableOfCategories) {
  struct Row {
    FileCategory category;
    const char* raw;
    const char* title;
    vector<string> types;
  };
  // Rows stand in the order of kAllFileCategories, since the loop pairs the two by index. For
  // `other` the empty type list is the expected value.
  const Row rows[] = {
      {FileCategory::folders, "folders", "Folders", {"public.folder"}},
      {FileCategory::documents,
       "documents",
       "Documents",
       {"public.composite-content", "com.microsoft.word.doc", "org.openxmlformats.wordprocessingml.document",
        "com.apple.iwork.pages.sffpages", "public.spreadsheet", "public.presentation", "public.rtf"}},
      {FileCategory::images, "images", "Images", {"public.image"}},
      {FileCategory::pdfs, "pdfs", "PDFs", {"com.adobe.pdf"}},
      {FileCategory::code,
       "code",
       "Source code & text",
       {"public.source-code", "public.plain-text", "public.script", "public.json", "public.xml"}},
      {FileCategory::media, "media", "Audio & video", {"public.audiovisual-content", "public.audio"}},
      {FileCategory::archives, "archives", "Archives & disk images", {"public.archive", "public.disk-image"}},
      {FileCategory::other, "other", "Everything else", {}},
  };
  // Stops the test on a mismatch, because the loop would otherwise index kAllFileCategories past
  // its end when the table is longer.
  ASSERT_EQ(std::size(rows), kAllFileCategories.size());
  for (std::size_t i = 0; i < std::size(rows); ++i) {
    const Row& row = rows[i];
    EXPECT_EQ(kAllFileCategories[i], row.category);
    EXPECT_EQ(rawValue(row.category), row.raw);
    EXPECT_EQ(title(row.category), row.title);
    EXPECT_EQ(contentTypes(row.category), row.types) << row.raw;
    EXPECT_EQ(fileCategoryFromRawValue(row.raw), row.category);
    EXPECT_EQ(json(row.category), json(row.raw));
  }
  // "PDFs" is the title of the category and "pdfs" its raw value; only the raw value finds it.
  EXPECT_EQ(fileCategoryFromRawValue("PDFs"), std::nullopt);
  EXPECT_EQ(fileCategoryFromRawValue("pdf"), std::nullopt);
}

}  // namespace
}  // namespace vesk
