/*
 * Pins down how the data folder and the folders below it are made private. The tests arrange
 * entries in a temporary folder, call into Paths, then check both the answer and what is left on
 * disk. A folder of the running user is tightened to mode 0700 even when reached through a link,
 * while another user's folder or a plain file is refused with a message. Below the data folder the
 * rule is stricter: a link, file or pipe in the way is renamed and a real folder takes its place.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <functional>
#include <vector>

#include "foundation/data_folder.hpp"
#include "support/file_bytes.hpp"
#include "support/file_mode.hpp"
#include "support/temp_folder.hpp"
#include "support/unusual_entries.hpp"

using namespace vesk;
using vesk::testing::makeFifo;
using vesk::testing::modeOf;
using vesk::testing::put;
using vesk::testing::TempFolder;

namespace {

constexpr uid_t kSomeoneElse = 65534;  // nobody

// A 0755 folder owned by another user; only root can make one.
bool makeForeignFolder(const std::filesystem::path& folder) {
  std::filesystem::create_directory(folder);
  ::chmod(folder.c_str(), 0755);
  // Without the right to give files away chown fails, and false tells the caller to skip; the
  // folder itself exists by then.
  return ::chown(folder.c_str(), kSomeoneElse, kSomeoneElse) == 0;
}

// Points XDG_DATA_HOME at a test's folder for the object's lifetime. Restoring in the destructor
// also covers a failed ASSERT, which returns from the test early. The variable belongs to the
// whole process, so two overlapping objects must end in reverse order of creation.
class ScopedDataHome {
 public:
  explicit ScopedDataHome(const std::filesystem::path& home) {
    // The old value is copied before setenv, because the pointer from getenv may no longer be
    // valid once the variable is changed.
    if (const char* saved = std::getenv("XDG_DATA_HOME")) previous_ = saved;
    setenv("XDG_DATA_HOME", home.c_str(), 1);
  }
  ~ScopedDataHome() {
    if (previous_) setenv("XDG_DATA_HOME", previous_->c_str(), 1);
    else unsetenv("XDG_DATA_HOME");
  }

 private:
  // Empty when the variable was not set at all, which the destructor must keep apart from a
  // variable set to an empty text.
  std::optional<std::string> previous_;
};

}  // namespace

TEST(PrivateFolder, FoldersOfOursBecomePrivateLinksIncluded) {
  struct Case {
    const char* name;
    std::function<std::filesystem::path(const TempFolder&)> make;  // gives the folder to ask for
    // For the link case this names the target rather than the link, since the mode has to change
    // on the folder the link leads to.
    std::string changed;                                           // where the mode must become 0700
  } cases[] = {
      {"a missing folder and parent", [](const TempFolder& t) { return t / "a" / "b"; }, "a/b"},
      {"an existing 0755 folder",
       [](const TempFolder& t) {
         std::filesystem::create_directory(t / "open");
         ::chmod((t / "open").c_str(), 0755);
         return t / "open";
       },
       "open"},
      {"a link to a 0755 folder of ours",
       [](const TempFolder& t) {
         std::filesystem::create_directory(t / "target");
         ::chmod((t / "target").c_str(), 0755);
         std::filesystem::create_directory_symlink(t / "target", t / "link");
         return t / "link";
       },
       "target"},
  };
  for (const auto& c : cases) {
    TempFolder scratch;
    auto folder = c.make(scratch);
    // The call returns a problem only when it refuses, so nullopt means the folder was accepted.
    EXPECT_EQ(Paths::createPrivateDirectory(folder), std::nullopt) << c.name;
    EXPECT_EQ(modeOf(scratch / c.changed), 0700u) << c.name;
  }
  TempFolder scratch;
  Paths::createPrivateDirectory(scratch / "target");
  std::filesystem::create_directory_symlink(scratch / "target", scratch / "link");
  Paths::createPrivateDirectory(scratch / "link");
  // is_symlink looks at the entry itself, so this would fail if the link had been replaced by a
  // real folder of the same name.
  EXPECT_TRUE(std::filesystem::is_symlink(scratch / "link")) << "a link to our folder stays a link";
}

TEST(PrivateFolder, FoldersOfOthersAndThingsThatAreNoFolderAreRefused) {
  TempFolder scratch;
  // The skip comes before any expectation, so an ordinary user sees a skipped test and not a
  // failed one.
  if (!makeForeignFolder(scratch / "foreign")) GTEST_SKIP() << "only root can give a folder to another user";
  std::filesystem::create_directory_symlink(scratch / "foreign", scratch / "link to foreign");
  put(scratch / "file", "x");
  struct Case {
    std::string name;
    std::string message;
  } cases[] = {
      {"foreign", "belongs to another user, so it is not used."},
      {"link to foreign", "is a symbolic link to a folder that belongs to another user, so it is not used."},
      {"file", "is not a folder."},
  };
  for (const auto& c : cases) {
    auto refused = Paths::createPrivateDirectory(scratch / c.name);
    // ASSERT rather than EXPECT, because the next line dereferences the optional.
    ASSERT_TRUE(refused) << c.name;
    EXPECT_EQ(refused->message, "The folder \"" + (scratch / c.name).string() + "\" " + c.message);
  }
  // As root a change of mode would have succeeded, so 0755 shows that the refusal itself left the
  // folder alone.
  EXPECT_EQ(modeOf(scratch / "foreign"), 0755u) << "someone else's folder is left as it was";
}

TEST(PrivateFolder, BelowTheDataFolderNoLinkIsFollowedAndWhatStandsInTheWayIsSetAside) {
  struct Case {
    const char* name;
    std::function<void(const TempFolder&)> make;  // the data folder is "data", a folder outside it "outside"
    std::vector<std::string> setAside;            // below the data folder, in the order found
  } cases[] = {
      {"nothing yet", [](const TempFolder&) {}, {}},
      {"an open folder of ours",
       [](const TempFolder& t) {
         std::filesystem::create_directories(t / "data" / "Workflows" / "ID");
         ::chmod((t / "data" / "Workflows").c_str(), 0755);
       },
       {}},
      {"a link to a folder outside",
       [](const TempFolder& t) { std::filesystem::create_directory_symlink(t / "outside", t / "data" / "Workflows"); },
       {"Workflows"}},
      {"a link one level down",
       [](const TempFolder& t) {
         std::filesystem::create_directory(t / "data" / "Workflows");
         std::filesystem::create_directory_symlink(t / "outside", t / "data" / "Workflows" / "ID");
       },
       {"Workflows/ID"}},
      {"a file", [](const TempFolder& t) { put(t / "data" / "Workflows", "x"); }, {"Workflows"}},
      {"a named pipe one level down",
       [](const TempFolder& t) {
         std::filesystem::create_directory(t / "data" / "Workflows");
         makeFifo(t / "data" / "Workflows" / "ID");
       },
       {"Workflows/ID"}},
      {"the data folder a link to a folder of ours",
       [](const TempFolder& t) {
         // Here the link is the data folder itself and not something below it, so it is followed
         // and nothing is set aside.
         std::filesystem::rename(t / "data", t / "real data");
         std::filesystem::create_directory_symlink(t / "real data", t / "data");
       },
       {}},
  };
  for (const auto& c : cases) {
    TempFolder scratch;
    std::filesystem::create_directory(scratch / "data");
    std::filesystem::create_directory(scratch / "outside");
    ::chmod((scratch / "outside").c_str(), 0755);
    // Runs only once "data" and "outside" exist: several cases link to the one, and the last
    // renames the other.
    c.make(scratch);
    auto data = scratch / "data";
    auto made = Paths::createPrivateSubfolder(data, "Workflows/ID");
    EXPECT_EQ(made.problem, std::nullopt) << c.name;
    std::vector<std::string> setAside;
    for (const auto& entry : made.setAside) {
      // Made relative to match the table: an entry at data/Workflows/ID gives "Workflows/ID".
      setAside.push_back(entry.file.lexically_relative(data).string());
      // Each case starts in a new scratch folder, so no earlier copy takes the plain ".corrupt"
      // name.
      EXPECT_EQ(entry.copy, entry.file.string() + ".corrupt") << c.name;
      EXPECT_EQ(entry.error.kind, StoreError::Kind::wrongType) << c.name;
      EXPECT_TRUE(std::filesystem::exists(std::filesystem::symlink_status(*entry.copy))) << c.name;
    }
    EXPECT_EQ(setAside, c.setAside) << c.name;
    for (const char* folder : {"Workflows", "Workflows/ID"}) {
      // symlink_status does not follow a link in the last place, so a link to a folder would not
      // pass as a directory here.
      EXPECT_EQ(std::filesystem::symlink_status(data / folder).type(), std::filesystem::file_type::directory)
          << c.name << ": " << folder;
      EXPECT_EQ(modeOf(data / folder), 0700u) << c.name << ": " << folder;
    }
    EXPECT_EQ(modeOf(scratch / "outside"), 0755u) << c.name << ": a folder outside is left as it was";
    // Had the link been followed, a folder "ID" would have appeared in here.
    EXPECT_TRUE(std::filesystem::is_empty(scratch / "outside")) << c.name;
  }
}

TEST(PrivateFolder, ARefusedDataFolderIsReportedAndATemporaryOneServes) {
  TempFolder scratch;
  std::filesystem::create_directory(scratch / "share");
  if (!makeForeignFolder(scratch / "share" / "Vesk Launcher"))
    GTEST_SKIP() << "only root can give a folder to another user";
  // Must be in place before the folder is chosen, since the choice depends on XDG_DATA_HOME;
  // "share" then leads to the foreign "Vesk Launcher" folder.
  ScopedDataHome home(scratch / "share");
  auto choice = Paths::chooseDataDirectory();
  ASSERT_TRUE(choice.refused);
  EXPECT_NE(choice.folder, scratch / "share" / "Vesk Launcher");
  EXPECT_EQ(modeOf(choice.folder), 0700u);
  EXPECT_EQ(choice.refused->message, "The folder \"" + (scratch / "share" / "Vesk Launcher").string() +
                                         "\" belongs to another user, so it is not used. Until that is mended, data is "
                                         "kept in the temporary folder \"" +
                                         choice.folder.string() + "\".");
  // Asking again gives the same temporary folder, so data does not end up spread over several of
  // them.
  EXPECT_EQ(Paths::dataDirectory(), choice.folder);
}
