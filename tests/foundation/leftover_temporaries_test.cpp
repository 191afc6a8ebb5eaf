/*
 * Checks that clearing up after a killed writer takes that writer's temporary files and nothing
 * else. A file goes when its name is a dot, the target's name, another dot and exactly six letters
 * or digits, and when it is a regular file that does not belong to another user. Each test fills a
 * fresh folder, then compares both the returned count and what is left.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <vector>

#include "foundation/leftover_temporaries.hpp"
#include "support/file_bytes.hpp"
#include "support/folder_names.hpp"
#include "support/temp_folder.hpp"

using namespace vesk;
using vesk::testing::contents;
using vesk::testing::put;
using vesk::testing::namesIn;
using vesk::testing::TempFolder;

TEST(LeftoverTemporaries, OnlyTheWritersOwnTemporaryFilesGo) {
  TempFolder folder;
  auto file = folder / "workflows.json";
  put(file, "[]");
  put(folder / ".workflows.json.a1B2c3", "[{\"half");  // a killed writer's: goes
  put(folder / ".workflows.json.ZZZZZZ", "");          // goes
  put(folder / ".workflows.json.a1B2c", "kept");       // five letters
  put(folder / ".workflows.json.a1B2c3d", "kept");     // seven letters
  put(folder / ".workflows.json.a1-2c3", "kept");      // not a letter or digit
  put(folder / "workflows.json.a1B2c3", "kept");       // no leading dot
  put(folder / ".snippets.json.a1B2c3", "kept");       // another file's
  put(folder / ".workflows.json.corrupt", "kept");
  std::filesystem::create_directory(folder / ".workflows.json.folder");
  put(folder / "target", "kept");
  std::filesystem::create_symlink(folder / "target", folder / ".workflows.json.link00");

  // The folder and the link have fitting names with six characters at the end, so only their type
  // keeps them.
  EXPECT_EQ(removeLeftoverTemporaries(file), 2u);
  EXPECT_EQ(namesIn(folder.path()),
            (std::vector<std::string>{".snippets.json.a1B2c3", ".workflows.json.a1-2c3", ".workflows.json.a1B2c",
                                      ".workflows.json.a1B2c3d", ".workflows.json.corrupt", ".workflows.json.folder",
                                      ".workflows.json.link00", "target", "workflows.json", "workflows.json.a1B2c3"}));
  EXPECT_EQ(contents(file), "[]");
  EXPECT_EQ(contents(folder / "target"), "kept");
  // A folder that does not exist counts as nothing to remove and is no error.
  EXPECT_EQ(removeLeftoverTemporaries(folder / "missing" / "workflows.json"), 0u);
}

TEST(LeftoverTemporaries, AnotherUsersFileStays) {
  if (::geteuid() != 0) GTEST_SKIP() << "only root can make a file that belongs to someone else";
  TempFolder folder;
  put(folder / ".workflows.json.a1B2c3", "theirs");
  // Asserted because a failed chown would leave the file with root, and it would then rightly be
  // removed.
  ASSERT_EQ(::chown((folder / ".workflows.json.a1B2c3").c_str(), 65534, 65534), 0);
  EXPECT_EQ(removeLeftoverTemporaries(folder / "workflows.json"), 0u);
  EXPECT_EQ(contents(folder / ".workflows.json.a1B2c3"), "theirs");
}
