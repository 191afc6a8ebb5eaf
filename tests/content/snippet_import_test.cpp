/*
 * Writes export folders to a temporary place and checks what SnippetImporter makes of them:
 * info.plist supplies the prefix and suffix, and each usable .json file supplies one snippet. The
 * fixture creates an empty folder, its write helpers fill it, and import then reads the folder as
 * it stands, so a test must write its files first. An unusable property list costs only the
 * affixes and an unusable snippet file only itself; the import fails when no snippet is left.
 */
#include "content/snippet_import.hpp"

#include <plist/plist.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "support/uuid_form.hpp"

#include <nlohmann/json.hpp>

#include "support/temp_folder.hpp"

using vesk::testing::isUpperCaseUUID;

namespace vesk {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

class SnippetImportTest : public ::testing::Test {
 protected:
  void SetUp() override { fs::create_directory(folder_); }

  // Writes the full length of the string, so binary property lists with zero bytes and
  // deliberately invalid UTF-8 reach the disk unchanged.
  void write(const fs::path& file, const std::string& bytes) {
    std::ofstream out(file, std::ios::binary);
    out << bytes;
  }
  void writeEntry(const std::string& name, const std::string& bytes) { write(folder_ / name, bytes); }
  // Wraps the body in the "alfredsnippet" object that the importer requires. Tests of a broken
  // wrapper go through writeEntry instead.
  void writeSnippet(const std::string& name, json body) {
    writeEntry(name, json{{"alfredsnippet", std::move(body)}}.dump());
  }

  // The body goes in as raw XML, so callers must escape it themselves: "&amp;!" is read back as
  // "&!".
  void writeXMLPlist(const std::string& dictionaryBody) {
    writeEntry("info.plist",
               "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
               "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
               "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
               "<plist version=\"1.0\">\n<dict>\n" +
                   dictionaryBody + "</dict>\n</plist>\n");
  }

  void writeBinaryPlist(const std::string& prefix, const std::string& suffix) {
    plist_t dictionary = plist_new_dict();
    plist_dict_set_item(dictionary, "snippetkeywordprefix", plist_new_string(prefix.c_str()));
    plist_dict_set_item(dictionary, "snippetkeywordsuffix", plist_new_string(suffix.c_str()));
    // libplist allocates this buffer, so it is released with plist_to_bin_free; freeing the
    // dictionary also frees the two strings set in it.
    char* bytes = nullptr;
    std::uint32_t length = 0;
    plist_to_bin(dictionary, &bytes, &length);
    ASSERT_NE(bytes, nullptr);
    // Checks the header of the binary format, so the test cannot pass by reading some other form.
    ASSERT_EQ(std::string(bytes, 8), "bplist00");
    writeEntry("info.plist", std::string(bytes, length));
    plist_to_bin_free(bytes);
    plist_free(dictionary);
  }

  SnippetCollection import(const std::string& name = "Imported") {
    return SnippetImporter::importCollection(folder_, name);
  }

  // Takes the folder as a parameter because one case passes a path that does not exist.
  void expectNoSnippets(const fs::path& folder) {
    try {
      (void)SnippetImporter::importCollection(folder, "Imported");
      // Reached only if the import returned normally. An exception of another type is not caught
      // here and fails the test through GoogleTest.
      ADD_FAILURE() << "expected noSnippets";
    } catch (const SnippetImporter::ImportError& error) {
      EXPECT_EQ(error.kind(), SnippetImporter::ImportError::Kind::noSnippets);
      EXPECT_EQ(error, SnippetImporter::ImportError(SnippetImporter::ImportError::Kind::noSnippets));
      EXPECT_FALSE(std::string(error.what()).empty());
    }
  }

  // Must stay ahead of root_ and folder_: members are initialised in order of declaration, and
  // each of these paths is built from the one before.
  testing::TempFolder temp_;
  fs::path root_ = temp_.path();
  fs::path folder_ = root_ / "export";
};

// Keeps the order of the collection, so comparing the result also checks the order of import.
std::vector<std::string> names(const SnippetCollection& collection) {
  std::vector<std::string> out;
  for (const auto& snippet : collection.snippets) out.push_back(snippet.name);
  return out;
}

TEST_F(SnippetImportTest, XMLPropertyListAndSnippetFilesMakeACollection) {
  writeXMLPlist(
      "  <key>snippetkeywordprefix</key>\n  <string>;</string>\n"
      "  <key>snippetkeywordsuffix</key>\n  <string>&amp;!</string>\n");
  writeSnippet("sig.json", {{"uid", "UID-SIG"},
                            {"name", "Signature"},
                            {"keyword", "sig"},
                            {"snippet", "Best,\n{clipboard:12}"},
                            {"dontautoexpand", false},
                            {"extra", 1}});

  SnippetCollection collection = import("My Export");
  EXPECT_TRUE(isUpperCaseUUID(collection.id)) << collection.id;
  EXPECT_EQ(collection.name, "My Export");
  EXPECT_EQ(collection.prefix, ";");
  EXPECT_EQ(collection.suffix, "&!");
  EXPECT_TRUE(collection.isEnabled);
  EXPECT_TRUE(collection.excludedBundleIDs.empty());
  ASSERT_EQ(collection.snippets.size(), 1u);
  // The uid becomes the id, {clipboard:12} loses its argument, "dontautoexpand": false turns into
  // autoExpands true, and the unknown key "extra" is ignored.
  EXPECT_EQ(collection.snippets[0],
            (Snippet{"UID-SIG", "Signature", "sig", "Best,\n{clipboard}", true, true, false, false}));
}

TEST_F(SnippetImportTest, BinaryPropertyListGivesPrefixAndSuffix) {
  writeBinaryPlist("::", "\xC2\xA7");  // "::" and a section sign
  writeSnippet("a.json", {{"snippet", "x"}});
  SnippetCollection collection = import();
  EXPECT_EQ(collection.prefix, "::");
  EXPECT_EQ(collection.suffix, "\xC2\xA7");
}

TEST_F(SnippetImportTest, UnusablePropertyListsGiveEmptyAffixes) {
  struct Case {
    const char* what;
    std::string bytes;  // empty: no info.plist at all
  };
  const std::string header = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">\n";
  // The cases fail at different depths: no file, no property list syntax, XML that breaks off, a
  // root of the wrong kind, and a sound dictionary whose values are an integer and a boolean. All
  // must end in empty affixes rather than an error.
  const Case cases[] = {
      {"missing", ""},
      {"not a property list", "snippetkeywordprefix = ;"},
      {"cut off", header + "<dict><key>snippetkeywordprefix</key><string>;</str"},
      {"root is a list", header + "<array><string>;</string></array></plist>"},
      {"keys that are not texts", header + "<dict><key>snippetkeywordprefix</key><integer>1</integer>"
                                           "<key>snippetkeywordsuffix</key><true/></dict></plist>"},
      // Entities are never expanded, so the file is refused rather than read.
      {"declared entity",
       "<?xml version=\"1.0\"?><!DOCTYPE plist [<!ENTITY x \"EXPANDED\">]>"
       "<plist version=\"1.0\"><dict><key>snippetkeywordprefix</key><string>&x;</string>"
       "</dict></plist>"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Clears the file of the previous case, which would otherwise still be there. Removing a file
    // that does not exist is no error, so the first case passes through too.
    fs::remove(folder_ / "info.plist");
    if (!c.bytes.empty()) writeEntry("info.plist", c.bytes);
    writeSnippet("a.json", {{"snippet", "x"}});
    SnippetCollection collection = import();
    EXPECT_EQ(collection.prefix, "");
    EXPECT_EQ(collection.suffix, "");
    // The snippet must still arrive, since affixes are optional.
    EXPECT_EQ(collection.snippets.size(), 1u);
  }
}

TEST_F(SnippetImportTest, PropertyListThroughASymlinkIsNotRead) {
  // The target is a sound property list with the prefix ";", so an empty prefix can only mean that
  // the link was not followed.
  write(root_ / "outside.plist",
        "<?xml version=\"1.0\"?><plist version=\"1.0\"><dict><key>snippetkeywordprefix</key>"
        "<string>;</string></dict></plist>");
  fs::create_symlink(root_ / "outside.plist", folder_ / "info.plist");
  writeSnippet("a.json", {{"snippet", "x"}});
  EXPECT_EQ(import().prefix, "");
}

TEST_F(SnippetImportTest, OnlyRegularJsonFilesAreRead) {
  // The extension is compared without regard to case, and a leading dot does not hide a file. The
  // name ".json" below is all stem to std::filesystem and has no extension, so that file is passed
  // over.
  writeSnippet("Note.JSON", {{"name", "upper-case extension"}, {"snippet", "x"}});
  writeSnippet(".hidden.json", {{"name", "hidden"}, {"snippet", "x"}});
  writeSnippet("note.json.bak", {{"name", "backup"}, {"snippet", "x"}});
  writeSnippet("note.txt", {{"name", "text"}, {"snippet", "x"}});
  writeSnippet(".json", {{"name", "no extension"}, {"snippet", "x"}});
  writeXMLPlist("");

  // Entries that are not regular files are skipped without being followed or opened.
  write(root_ / "outside.json", json{{"alfredsnippet", {{"name", "through a link"}, {"snippet", "x"}}}}.dump());
  fs::create_symlink(root_ / "outside.json", folder_ / "link.json");
  fs::create_symlink(root_ / "missing.json", folder_ / "dangling.json");
  // Opening a FIFO for reading normally blocks until a writer appears, so an importer that opened
  // this one would hang the test.
  ASSERT_EQ(::mkfifo((folder_ / "pipe.json").c_str(), 0600), 0);
  fs::create_directory(folder_ / "folder.json");
  // Larger than the per-file limit.
  writeSnippet("large.json", {{"name", "large"}, {"snippet", std::string(1024 * 1024, 'x')}});

  // ".hidden.json" comes before "Note.JSON" because "." sorts ahead of "N".
  EXPECT_EQ(names(import()), (std::vector<std::string>{"hidden", "upper-case extension"}));
}

TEST_F(SnippetImportTest, FolderWithoutSnippetsFails) {
  expectNoSnippets(folder_);
  // A folder that is missing gives the same error as one that is empty.
  expectNoSnippets(root_ / "does-not-exist");
  // Affixes without a snippet do not make a collection, and "info.json.bak" does not end in .json.
  writeXMLPlist("<key>snippetkeywordprefix</key><string>;</string>");
  writeSnippet("info.json.bak", {{"snippet", "x"}});
  expectNoSnippets(folder_);
}

TEST_F(SnippetImportTest, UndecodableFilesAreSkipped) {
  struct Case {
    const char* file;
    std::string bytes;
  };
  // Each file has one defect. 04 lacks the wrapper, 07 to 09 have no usable content, and 14 holds
  // a byte that is not valid UTF-8. In 10 to 13 the content is fine, but an optional field of the
  // wrong type still rejects the whole snippet instead of taking a default.
  const Case cases[] = {
      {"01.json", "not json"},
      {"02.json", ""},
      {"03.json", "[]"},
      {"04.json", R"({"snippet": "x"})"},
      {"05.json", R"({"alfredsnippet": null})"},
      {"06.json", R"({"alfredsnippet": "x"})"},
      {"07.json", R"({"alfredsnippet": {"name": "no content"}})"},
      {"08.json", R"({"alfredsnippet": {"snippet": null}})"},
      {"09.json", R"({"alfredsnippet": {"snippet": 5}})"},
      {"10.json", R"({"alfredsnippet": {"snippet": "x", "dontautoexpand": "true"}})"},
      {"11.json", R"({"alfredsnippet": {"snippet": "x", "uid": 7}})"},
      {"12.json", R"({"alfredsnippet": {"snippet": "x", "name": ["a"]}})"},
      {"13.json", R"({"alfredsnippet": {"snippet": "x", "keyword": false}})"},
      {"14.json", "{\"alfredsnippet\": {\"snippet\": \"\xFF\"}}"},
  };
  // All are written together: if even one were accepted, the import would succeed and the check
  // would fail.
  for (const auto& c : cases) writeEntry(c.file, c.bytes);
  expectNoSnippets(folder_);

  writeSnippet("15.json", {{"name", "good"}, {"snippet", "x"}});
  EXPECT_EQ(names(import()), std::vector<std::string>{"good"});
}

TEST_F(SnippetImportTest, NamesKeywordsAndExpansionFollowTheBody) {
  // Without a name the keyword serves as the name; the second file has neither and is called
  // "Snippet". Null counts as missing there, so it also gets a fresh id. The empty strings in the
  // third file are present values and are kept, so its name does not fall back to "k" and its id
  // stays empty.
  writeSnippet("1.json", {{"keyword", ";sig"}, {"snippet", "a"}});
  writeSnippet("2.json", {{"snippet", "b"}, {"uid", nullptr}, {"name", nullptr}, {"keyword", nullptr}});
  writeSnippet("3.json", {{"name", ""}, {"keyword", "k"}, {"uid", ""}, {"snippet", "c"}});
  writeSnippet("4.json", {{"name", "off"}, {"snippet", "d"}, {"dontautoexpand", true}});
  writeSnippet("5.json", {{"name", "on"}, {"snippet", "e"}, {"dontautoexpand", nullptr}});

  SnippetCollection collection = import();
  ASSERT_EQ(collection.snippets.size(), 5u);
  // Snippets follow their file names, so s[0] is from 1.json and s[4] from 5.json.
  const auto& s = collection.snippets;
  EXPECT_EQ(s[0].name, ";sig");
  EXPECT_EQ(s[0].keyword, ";sig");
  EXPECT_EQ(s[1].name, "Snippet");
  EXPECT_EQ(s[1].keyword, "");
  EXPECT_TRUE(isUpperCaseUUID(s[1].id)) << s[1].id;
  EXPECT_EQ(s[2].name, "");
  EXPECT_EQ(s[2].id, "");
  EXPECT_EQ(s[2].keyword, "k");
  EXPECT_FALSE(s[3].autoExpands);
  EXPECT_TRUE(s[4].autoExpands);
  for (const auto& snippet : s) {
    EXPECT_TRUE(snippet.isEnabled);
    EXPECT_FALSE(snippet.createdByAgent);
    EXPECT_FALSE(snippet.pendingReview);
  }
  EXPECT_TRUE(s[0].autoExpands);
}

TEST_F(SnippetImportTest, ImportingTwiceKeepsSnippetIdsFromUid) {
  writeSnippet("a.json", {{"uid", "FIXED"}, {"snippet", "a"}});
  writeSnippet("b.json", {{"snippet", "b"}});
  SnippetCollection first = import();
  SnippetCollection second = import();
  // The collection gets a new id at every import. A snippet keeps its id only if the file has a
  // uid, so b.json below yields a different one each time.
  EXPECT_NE(first.id, second.id);
  EXPECT_EQ(first.snippets[0].id, "FIXED");
  EXPECT_EQ(second.snippets[0].id, "FIXED");
  EXPECT_NE(first.snippets[1].id, second.snippets[1].id);
}

// Each snippet is named after its file, so the list of names shows the order directly. Digits are
// compared as characters, not as numbers, which puts "10.json" before "9.json". The last two names
// both start with a composed "é", so "c" against "t" decides.
TEST_F(SnippetImportTest, SnippetsComeInTheOrderOfTheirFileNames) {
  // Written in another order than they sort; the file system may list them in any order.
  for (const char* file :
       {"b.json", "\u00E9clair.json", "9.json", "a.json", "f.json", "B.json", "10.json", "e\u0301t\u00E9.json"})
    writeSnippet(file, {{"name", file}, {"snippet", "x"}});
  // By Unicode scalar values after canonical composition: digits, upper case, lower case, and
  // the decomposed "e" + accent sorts as the composed "é", after "f".
  EXPECT_EQ(names(import()), (std::vector<std::string>{"10.json", "9.json", "B.json", "a.json", "b.json", "f.json",
                                                       "\u00E9clair.json", "e\u0301t\u00E9.json"}));
}

TEST(SnippetImportPlaceholdersTest, ClipboardArgumentsAreDropped) {
  struct Case {
    std::string text;
    std::string expected;
  };
  // A placeholder runs to the next "}", and without one the text stays as it is. In the nested
  // case the first "{clipboard:" therefore ends at the first "}", inner opening included, and the
  // second "}" is left over, giving "{clipboard}}". The name is matched case-sensitively, and
  // other placeholders keep their arguments.
  const Case cases[] = {
      {"Copied: {clipboard:1} and {clipboard:12}", "Copied: {clipboard} and {clipboard}"},
      {"{clipboard:0}{clipboard:2}", "{clipboard}{clipboard}"},
      {"{clipboard}", "{clipboard}"},
      {"{clipboard:}", "{clipboard}"},
      {"{date:short} {cursor} {random:UUID}", "{date:short} {cursor} {random:UUID}"},
      {"ends in {clipboard:1", "ends in {clipboard:1"},
      {"{clipboard:1} then {clipboard:2", "{clipboard} then {clipboard:2"},
      {"{Clipboard:1}", "{Clipboard:1}"},
      {"{clipboard:{clipboard:1}}", "{clipboard}}"},
      {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(SnippetImporter::convertPlaceholders(c.text), c.expected) << c.text;
}

}  // namespace
}  // namespace vesk
