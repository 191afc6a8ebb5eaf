/*
 * Checks who gets the lock on a data folder. A second taker is turned away at once while the lock
 * is held, and the lock becomes free when its holding object goes out of scope.
 */
#include "foundation/data_folder_lock.hpp"

#include <sys/stat.h>

#include <gtest/gtest.h>

#include "support/temp_folder.hpp"

namespace vesk {
namespace {

TEST(DataFolderLock, TryAcquireNeverWaitsForAHolder) {
  testing::TempFolder folder;
  auto first = DataFolderLock::acquire(folder.path());
  ASSERT_TRUE(first.held());
  struct stat info {};
  ASSERT_EQ(::stat((folder / DataFolderLock::kFileName).c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0600u);

  EXPECT_FALSE(DataFolderLock::tryAcquire(folder.path()).has_value());
  {
    // The lock travels with the move, so the refusal in this block shows that `moved` still holds
    // it; the block's end releases it for `second`.
    DataFolderLock moved = std::move(first);
    EXPECT_FALSE(DataFolderLock::tryAcquire(folder.path()).has_value());
  }
  auto second = DataFolderLock::tryAcquire(folder.path());
  ASSERT_TRUE(second.has_value());
  EXPECT_TRUE(second->held());
}

TEST(DataFolderLock, AFolderWithoutALockFileGoesAheadUnlocked) {
  testing::TempFolder folder;
  auto missing = folder / "missing";
  EXPECT_FALSE(DataFolderLock::acquire(missing).held());
  auto tried = DataFolderLock::tryAcquire(missing);
  // Two failures differ here: an empty optional means somebody holds the lock, while a value with
  // held() false means there was nothing to lock.
  ASSERT_TRUE(tried.has_value());
  EXPECT_FALSE(tried->held());
}

}  // namespace
}  // namespace vesk
