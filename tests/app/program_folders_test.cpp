// The program users run finds the application where the build put it, and the application
// finds its way back (to name it in the login item and the desktop's shortcut, and to find
// vesk-mcp beside it).
#include "platform/program_folders.hpp"

#include <gtest/gtest.h>

namespace vesk {
namespace {

TEST(ProgramFolders, TheBuildPutsTheApplicationWhereTheProgramUsersRunLooksAndBack) {
  const std::filesystem::path launcher = VESK_LAUNCHER_BINARY;
  const std::filesystem::path application = applicationProgramOf(launcher);
  EXPECT_TRUE(std::filesystem::equivalent(application, VESK_APPLICATION_BINARY)) << application;
  EXPECT_NE(application.parent_path(), launcher.parent_path());
  EXPECT_EQ(launcherProgramOf(application), launcher.lexically_normal());
}

}  // namespace
}  // namespace vesk
