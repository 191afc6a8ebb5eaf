// File types through GIO on this machine: folders, desktop entries and unreadable paths.
#include <algorithm>
#include <fstream>

#include <gtest/gtest.h>

#include "platform/gio/gio_file_types.hpp"
#include "support/temp_folder.hpp"

namespace vesk::testing {
namespace {

TEST(GioFileTypes, FoldersDesktopEntriesAndMissingFiles) {
  TempFolder folder;
  GioFileTypes types;
  EXPECT_TRUE(types.typeDescription(folder.path().string()));
  const auto folderIcons = types.iconNames(folder.path().string());
  // More specific icon names may stand before the generic one, so it is looked for anywhere in the
  // list.
  EXPECT_NE(std::find(folderIcons.begin(), folderIcons.end(), "folder"), folderIcons.end());

  const auto entry = (folder / "calc.desktop").string();
  // The unnamed stream ends with this statement, which flushes and closes the file before
  // iconNames reads it.
  std::ofstream(entry) << "[Desktop Entry]\nType=Application\nName=Calc\nExec=true\nIcon=accessories-calculator\n";
  const auto entryIcons = types.iconNames(entry);
  ASSERT_FALSE(entryIcons.empty());
  EXPECT_EQ(entryIcons.front(), "accessories-calculator");

  const auto missing = (folder / "missing.txt").string();
  // Nothing was ever written at this path: a file that cannot be queried has no description and no
  // icons, rather than ones guessed from its .txt ending.
  EXPECT_FALSE(types.typeDescription(missing));
  EXPECT_TRUE(types.iconNames(missing).empty());
  EXPECT_EQ(types.displayName(folder.path().string()), folder.path().filename().string());
}

}  // namespace
}  // namespace vesk::testing
