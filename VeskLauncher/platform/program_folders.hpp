#pragma once
// Where the launcher's two programs are. The one users run (VeskLauncher on PATH, which the
// desktop's shortcut, the menu entry and the login item name) only hands a request to the
// running copy, so that it starts in a few milliseconds; when no copy runs it becomes the
// application, which lies in a folder of its own (the prefix's libexec/vesk-launcher/, and
// the same place in the build) with the window libraries it needs. Pure, any thread, except
// thisExecutable() (reads /proc).
#include <filesystem>

namespace vesk {

// The application's executable, given the path of the program users run.
std::filesystem::path applicationProgramOf(const std::filesystem::path& launcherProgram);

// The program users run, given the application's executable.
std::filesystem::path launcherProgramOf(const std::filesystem::path& applicationProgram);

// This process's executable with its links resolved; empty when /proc cannot tell.
std::filesystem::path thisExecutable();

}  // namespace vesk
