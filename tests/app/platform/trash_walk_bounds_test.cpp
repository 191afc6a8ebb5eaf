// The Trash's emptying where the folders are not what they were or not what they seem: a
// folder moved out of the Trash while it is emptied (a file manager's Restore), and a share
// whose listing never ends.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <fstream>
#include <future>

#include "platform/xdg/freedesktop_trash.hpp"
#include "support/fuse_share.hpp"
#include "support/temp_folder.hpp"
#include "support/trash_fixture.hpp"

namespace vesk {
namespace {

namespace fs = std::filesystem;

// Makes `folders` folders d00, d01, … in `parent`, each holding `files` empty files.
void makeFilledFolders(const fs::path& parent, int folders, int files) {
  for (int f = 0; f < folders; ++f) {
    const fs::path folder = parent / ((f < 10 ? "d0" : "d") + std::to_string(f));
    fs::create_directories(folder);
    const int descriptor = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    ASSERT_GE(descriptor, 0);
    for (int i = 0; i < files; ++i) {
      const int file =
          ::openat(descriptor, ("file " + std::to_string(i)).c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0600);
      ASSERT_GE(file, 0);
      ::close(file);
    }
    ::close(descriptor);
  }
}

std::size_t filesUnder(const fs::path& folder) {
  std::size_t count = 0;
  for (const auto& entry : fs::recursive_directory_iterator(folder))
    if (entry.is_regular_file()) ++count;
  return count;
}

ino_t inodeOf(const fs::path& path) {
  struct stat info {};
  return ::lstat(path.c_str(), &info) == 0 ? info.st_ino : 0;
}

// A trashed folder of 102,010 files (50 folders of 2,000, two of them holding a folder of 2,000
// and one of 10 more) is moved out of the Trash while the emptying is inside it, at the moment it reads the
// first names of one of its folders: at the new place, all that was there at the move stays but
// the few the walk deleted before it next looked where it is, and the moved folder is named.
// What stayed in the Trash goes all the same: another trashed item, and where a folder inside
// the trashed one was moved, all the rest of that one.
TEST(TrashWalkBounds, AFolderMovedOutOfTheTrashKeepsWhatItHeld) {
  struct Case {
    const char* what;
    const char* readIn;  // the folder, in files/, whose first names the walk reads at the move
    const char* moved;   // what is moved out, in files/
  };
  const Case cases[] = {
      {"the trashed folder itself", "big/d07", "big"},
      {"a folder inside it, while the walk is in that folder", "big/d43", "big/d43"},
      {"a folder inside it, while the walk is in a folder below that one", "big/d30/d00", "big/d30"},
      // Ten files: the walk finds it moved as it climbs out of it, unless a look where it is came first.
      {"a small folder inside it, while the walk is in that folder", "big/d31/d00", "big/d31/d00"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    testing::TempFolder root;
    const fs::path trash = root / "Trash";
    testing::trashFile(trash, "notes.txt");
    makeFilledFolders(trash / "files/big", 50, 2'000);
    makeFilledFolders(trash / "files/big/d30", 1, 2'000);
    makeFilledFolders(trash / "files/big/d31", 1, 10);
    testing::put(trash / "info/big.trashinfo", "[Trash Info]\nPath=/home/ada/big\n");
    const ino_t trigger = inodeOf(trash / "files" / c.readIn);
    const fs::path restored = root / "restored";
    fs::create_directories(restored);
    std::size_t atTheMove = 0;

    const auto problems =
        xdg::emptyTrashFolder(trash, {}, {.batchRead = [&](int folder) {
                                struct stat info {};
                                if (atTheMove > 0 || ::fstat(folder, &info) != 0 || info.st_ino != trigger) return;
                                fs::rename(trash / "files" / c.moved, restored / "moved");
                                atTheMove = filesUnder(restored / "moved");
                              }});

    ASSERT_GT(atTheMove, 0u) << "the walk read the folder";
    const std::size_t kept = filesUnder(restored / "moved");
    EXPECT_LE(kept, atTheMove);
    EXPECT_LE(atTheMove - kept, 100u) << "of " << atTheMove << " files at the move, " << kept << " are left";
    EXPECT_EQ(problems, (std::vector<TrashProblem>{{c.moved, "It was moved while the Trash was emptied"}}));
    EXPECT_EQ(testing::namesIn(trash, "files"), std::vector<std::string>{}) << "what was not moved went";
    EXPECT_EQ(testing::namesIn(trash, "info"), std::vector<std::string>{});
  }
}

// The kilobytes the process has in memory now ("VmRSS") or at most since the mark was reset
// ("VmHWM").
long memoryKilobytes(const std::string& field) {
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);)
    if (line.starts_with(field + ":")) return std::stol(line.substr(field.size() + 1));
  return -1;
}

// A trashed folder on a share whose listing never ends (each name a file that deletes): the
// emptying reads and deletes on, in memory that does not grow with the names, and ends once
// asked. A walk that kept the names would pass the bound long before the names counted here.
TEST(TrashWalkBounds, AListingThatNeverEndsCostsBoundedMemoryAndEndsWhenAsked) {
  testing::TempFolder root;
  const testing::FuseShare share(root / "share", testing::FuseShare::Kind::endless);
  if (share.failure()) GTEST_SKIP() << *share.failure();
  const fs::path trash = root / "share" / (".Trash-" + std::to_string(::getuid()));
  constexpr long boundKilobytes = 100 * 1024;
  constexpr int batchesToSee = 1'000;  // some 17,000 names of over 200 bytes

  std::ofstream("/proc/self/clear_refs") << "5";  // the peak below counts from here
  const long idle = memoryKilobytes("VmRSS");
  std::stop_source stop;
  std::atomic<int> batches = 0;
  auto emptying = std::async(std::launch::async, [&] {
    return xdg::emptyTrashFolder(trash, stop.get_token(), {.batchRead = [&](int) { ++batches; }});
  });
  const auto cap = std::chrono::steady_clock::now() + std::chrono::minutes(2);
  while (batches < batchesToSee && memoryKilobytes("VmHWM") - idle < boundKilobytes &&
         std::chrono::steady_clock::now() < cap) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  const int seen = batches;
  stop.request_stop();
  const auto asked = std::chrono::steady_clock::now();
  ASSERT_EQ(emptying.wait_for(std::chrono::seconds(30)), std::future_status::ready) << "it ends once asked";
  const auto took = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - asked);
  const auto problems = emptying.get();

  EXPECT_GE(seen, batchesToSee) << "the names are deleted as they are read";
  // Sanitizers multiply a program's memory, so the bound holds for plain builds only.
#if !defined(__SANITIZE_ADDRESS__)
  EXPECT_LT(memoryKilobytes("VmHWM") - idle, boundKilobytes);
#endif
  EXPECT_LT(took.count(), 5'000) << "ms from the stop asked to the emptying's end";
  EXPECT_EQ(problems, std::vector<TrashProblem>{});
}

}  // namespace
}  // namespace vesk
