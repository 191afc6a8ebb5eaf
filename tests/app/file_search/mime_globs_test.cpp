// Which part of a file name decides GIO's guess from the name, and the crawl's guesses kept per
// deciding ending agreeing with GIO's whatever name came first.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sys/stat.h>
#include <thread>

#include "platform/file_index/content_types.hpp"
#include "platform/file_index/mime_globs.hpp"
#include "support/temp_folder.hpp"

namespace vesk::fileindex {
namespace {

TEST(MimeGlobs, TheLongestEndingOfTheDatabaseDecidesUnlessAWholeNameOrOtherPatternMayMatch) {
  const MimeGlobs globs = MimeGlobs::parse({
      "# globs2\n"
      "50:text/x-csrc:*.c\n"
      "50:text/x-c++src:*.C:cs\n"
      "50:application/x-compressed-tar:*.tar.gz\n"
      "50:application/gzip:*.gz\n"
      "50:application/x-trash:*~\n"
      "50:application/x-example:*abc.tar\n"
      "50:text/x-makefile:makefile\n"
      "10:text/x-readme:readme*\n"
      "50:application/x-troff-man:*.[1-9]\n"
      "60:application/x-sharedlib:*.so.[0-9]*\n"
      "50:application/x-example:*.[!]x]notes\n"
      "50:application/x-tar:__NOGLOBS__\n",
      "application/pdf:*.pdf\n",  // the older globs file
  });
  struct Case {
    const char* name;
    std::optional<std::string_view> end;
  };
  const std::vector<Case> cases = {
      {"main.c", ".c"},
      {"Main.C", ".C"},
      {"backup.tar.gz", ".tar.gz"},
      {"BACKUP.TAR.GZ", ".TAR.GZ"},
      {"notes.gz", ".gz"},
      {"draft~", "~"},
      {"xabc.tar", "abc.tar"},
      {"paper.pdf", ".pdf"},
      {"plain", ""},
      {"other.tar", ""},
      {"Makefile", std::nullopt},
      {"README.md", std::nullopt},
      {"ls.1", std::nullopt},
      {"libz.so.1.2", std::nullopt},
      {"café.c", std::nullopt},
      {"a.bnotes", std::nullopt},  // "x]notes" is no part of every name that pattern matches
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(globs.decidingEnd(c.name), c.end);
  }
}

TEST(MimeGlobs, EachFolderGivesItsGlobs2ElseGlobsAndOneThatCannotBeReadLeavesEveryNameWhole) {
  testing::TempFolder data;
  const std::filesystem::path newer = data / "newer", older = data / "older", odd = data / "odd";
  for (const auto& folder : {newer, older, odd}) std::filesystem::create_directories(folder);
  std::ofstream(newer / "globs2") << "50:text/x-csrc:*.c\n";
  std::ofstream(newer / "globs") << "text/x-chdr:*.h\n";  // the older file of a folder with both
  std::ofstream(older / "globs") << "application/pdf:*.pdf\n";
  ASSERT_EQ(::mkfifo((odd / "globs2").c_str(), 0600), 0);  // opening it would wait for a writer

  const MimeGlobs read = MimeGlobs::read({newer, older, data / "missing"});
  EXPECT_EQ(read.decidingEnd("main.c"), ".c");
  EXPECT_EQ(read.decidingEnd("paper.pdf"), ".pdf");
  EXPECT_EQ(read.decidingEnd("main.h"), "");

  const MimeGlobs unread = MimeGlobs::read({newer, odd});
  EXPECT_EQ(unread.decidingEnd("main.c"), std::nullopt);
}

// Guesses for `names` made in a thread of their own, whose kept guesses start empty.
std::vector<FileTypes> guessedInAFreshThread(const std::vector<std::string>& names) {
  std::vector<FileTypes> guesses;
  std::thread([&] {
    for (const std::string& name : names) guesses.push_back(typesOfFileName(name));
  }).join();
  return guesses;
}

// GIO reads its MIME folders once per process: the guesses are made in a process of their own,
// on a database that holds only the test's patterns.
int guessesAgreeInEitherOrder() {
  const std::filesystem::path data = std::filesystem::temp_directory_path() / ("vesk-mime-" + std::to_string(getpid()));
  std::filesystem::create_directories(data / "system/mime");
  std::ofstream(data / "system/mime/globs2") << "50:application/pdf:*.c\n"
                                                "50:text/x-csrc:*.C:cs\n"
                                                "50:application/json:*.tar.gz\n"
                                                "50:application/gzip:*.gz\n"
                                                "50:application/pdf:*abc.tar\n"
                                                "50:application/xml:*~\n"
                                                "50:text/x-makefile:makefile\n"
                                                "10:text/x-readme:readme*\n"
                                                "50:application/zip:*.[1-9]\n";
  setenv("XDG_DATA_HOME", (data / "home").c_str(), 1);
  setenv("XDG_DATA_DIRS", (data / "system").c_str(), 1);
  std::vector<std::string> names = {"plain",   "Makefile", "README.md", "readme",   "ls.1",   "x.c",
                                    "Y.C",     "y.c",      "a.tar.gz",  "b.gz",     "c.GZ",   "xabc.tar",
                                    "abc.tar", "note~",    "café.c",    "café.pdf", "Notes.1"};
  const std::vector<FileTypes> forward = guessedInAFreshThread(names);
  std::vector<std::string> reversed(names.rbegin(), names.rend());
  const std::vector<FileTypes> backward = guessedInAFreshThread(reversed);
  int disagreements = 0;
  for (std::size_t i = 0; i < names.size(); ++i) {
    const FileTypes& other = backward[names.size() - 1 - i];
    if (forward[i].tree != other.tree || forward[i].primary != other.primary) {
      std::fprintf(stderr, "%s: %x after the names before it, %x after those after it\n", names[i].c_str(),
                   forward[i].tree, other.tree);
      ++disagreements;
    }
  }
  // The database guessed from is the test's own, where C sources are PDF documents.
  if (contentTypeNames(forward[5].primary) != std::vector<std::string>{"com.adobe.pdf"}) {
    std::fprintf(stderr, "GIO did not read the test's database\n");
    ++disagreements;
  }
  std::filesystem::remove_all(data);
  return disagreements;
}

TEST(MimeGlobs, AGuessKeptForAnEndingIsGiosGuessForEveryNameWithIt) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(std::exit(guessesAgreeInEitherOrder()), ::testing::ExitedWithCode(0), "");
}

}  // namespace
}  // namespace vesk::fileindex
