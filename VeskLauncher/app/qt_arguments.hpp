#pragma once
// The arguments the QApplication is made with: the program's name, and the platform its
// windows run on when the session calls for one (Xwayland in a Wayland session) or the user
// named one. Passed as arguments, never through the environment, so that the programs the
// launcher starts inherit no choice of ours. A platform the user names is checked against the
// platform plugins installed first: Qt ends the process with an abort when it has none for it.
// Plain functions: any thread.
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/display_session.hpp"

namespace vesk {

std::vector<std::string> qtArgumentsFor(const std::string& program, const std::optional<std::string>& userPlatform,
                                        const SessionEnvironment& environment);

// The folders Qt loads its platform plugins from, in its order: QT_QPA_PLATFORM_PLUGIN_PATH,
// then the platforms/ folder of each entry of QT_PLUGIN_PATH, of Qt's own plugin folder and
// of `programFolder`.
std::vector<std::filesystem::path> qtPlatformPluginFolders(const std::filesystem::path& programFolder);

// The platforms the plugins in `folders` provide, in lower case as Qt compares them, read
// from each plugin's metadata without loading it. Files that are no platform plugin, and
// folders that are missing, add nothing.
std::vector<std::string> qtPlatformsIn(const std::vector<std::filesystem::path>& folders);

// Why Qt could not run the windows on `platform` (a name, perhaps followed by ":" and the
// plugin's options), in a sentence, when no plugin in `folders` provides it (`installed`
// holds what they do provide); nothing when one does.
std::optional<std::string> missingQtPlatform(const std::string& platform, const std::vector<std::string>& installed,
                                             const std::vector<std::filesystem::path>& folders);

}  // namespace vesk
