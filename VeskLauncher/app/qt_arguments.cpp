/*
 * Builds the arguments Qt is started with and finds out beforehand whether a platform named there
 * can be loaded. The check is a chain: the folder list is built first, the plugin metadata in
 * those folders is read into a sorted list of names, and the last function compares the wanted
 * name with that list and words the problem. Nothing is kept between calls, but the results depend
 * on the environment and the disk at that moment.
 */
#include "app/qt_arguments.hpp"

#include <algorithm>
#include <cstdlib>
#include <system_error>

#include <QJsonArray>
#include <QJsonObject>
#include <QLibraryInfo>
#include <QPluginLoader>

#include "foundation/text.hpp"

namespace vesk {

namespace {

// The interface every platform plugin names in its metadata, whatever its version suffix.
constexpr const char* kPlatformInterface = "org.qt-project.Qt.QPA.QPlatformIntegrationFactoryInterface";

// Each entry of a colon-separated path list, the empty ones left out.
std::vector<std::string> pathListEntries(const char* list) {
  std::vector<std::string> out;
  if (!list) return out;
  std::string_view rest = list;
  while (!rest.empty()) {
    const auto colon = rest.find(':');
    // A colon at the front marks an empty entry, so "/a::/b" gives "/a" and "/b". Without a colon,
    // substr() takes the whole rest as the last entry.
    if (colon != 0) out.emplace_back(rest.substr(0, colon));
    if (colon == std::string_view::npos) break;
    rest.remove_prefix(colon + 1);
  }
  return out;
}

std::string joined(const std::vector<std::string>& parts, const std::string& between) {
  std::string out;
  for (const std::string& part : parts) out += (out.empty() ? "" : between) + part;
  return out;
}

}  // namespace

std::vector<std::string> qtArgumentsFor(const std::string& program, const std::optional<std::string>& userPlatform,
                                        const SessionEnvironment& environment) {
  std::vector<std::string> arguments{program};
  // The user's choice wins, and the session is consulted only without one. With neither, Qt gets
  // just the program name and picks the platform itself.
  const std::optional<std::string> platform = userPlatform ? userPlatform : platformToAskFor(environment, userPlatform);
  if (platform) arguments.insert(arguments.end(), {"-platform", *platform});
  return arguments;
}

std::vector<std::filesystem::path> qtPlatformPluginFolders(const std::filesystem::path& programFolder) {
  std::vector<std::filesystem::path> folders;
  // One folder, not a list: Qt looks in it before the others.
  if (const char* folder = std::getenv("QT_QPA_PLATFORM_PLUGIN_PATH"); folder && *folder) folders.emplace_back(folder);
  std::vector<std::filesystem::path> libraryPaths;
  for (const std::string& folder : pathListEntries(std::getenv("QT_PLUGIN_PATH"))) libraryPaths.emplace_back(folder);
  libraryPaths.emplace_back(QLibraryInfo::path(QLibraryInfo::PluginsPath).toStdString());
  // An empty path would become the relative "platforms", looked up in whatever the current
  // directory is.
  if (!programFolder.empty()) libraryPaths.push_back(programFolder);
  for (const auto& path : libraryPaths) folders.push_back(path / "platforms");
  // A folder named twice is looked in once, where it came first.
  std::vector<std::filesystem::path> once;
  for (auto& folder : folders) {
    if (std::find(once.begin(), once.end(), folder) == once.end()) once.push_back(std::move(folder));
  }
  return once;
}

std::vector<std::string> qtPlatformsIn(const std::vector<std::filesystem::path>& folders) {
  std::vector<std::string> platforms;
  for (const auto& folder : folders) {
    std::error_code problem;
    // With an error code, a folder that cannot be opened gives an end iterator, so the loop is
    // skipped instead of throwing.
    for (const auto& entry : std::filesystem::directory_iterator(folder, problem)) {
      if (!entry.is_regular_file(problem)) continue;
      // Reads the metadata section of the file; the library is not loaded.
      const QJsonObject metadata = QPluginLoader(QString::fromStdString(entry.path().string())).metaData();
      // A file that is no plugin has empty metadata, so its IID reads as an empty string and fails
      // this test.
      if (!metadata.value("IID").toString().startsWith(kPlatformInterface)) continue;
      for (const QJsonValue key : metadata.value("MetaData").toObject().value("Keys").toArray()) {
        std::string name = text::lowercased(key.toString().toStdString());
        if (!name.empty() && std::find(platforms.begin(), platforms.end(), name) == platforms.end()) {
          platforms.push_back(std::move(name));
        }
      }
    }
  }
  // Directory order is unspecified; sorting keeps the message the same from run to run.
  std::sort(platforms.begin(), platforms.end());
  return platforms;
}

std::optional<std::string> missingQtPlatform(const std::string& platform, const std::vector<std::string>& installed,
                                             const std::vector<std::filesystem::path>& folders) {
  // Qt takes what comes before the first ":" as the name, in any case.
  const std::string name = text::lowercased(platform.substr(0, platform.find(':')));
  // The comparison is exact, so `installed` must be in lower case: "Wayland:opt" is looked up as
  // "wayland".
  if (std::find(installed.begin(), installed.end(), name) != installed.end()) return std::nullopt;
  std::vector<std::string> looked;
  for (const auto& folder : folders) looked.push_back(folder.string());
  std::string problem = "Qt has no platform plugin for '" + name + "' (looked in " + joined(looked, ", ") + ")";
  // Tested before the empty list, so that a missing Wayland plugin gets its own advice even when
  // nothing is installed; "wayland-egl" matches too.
  if (name.starts_with("wayland")) return problem + "; install Qt's Wayland plugin (the package qt6-wayland)";
  if (installed.empty()) return problem + "; no Qt platform plugin is installed";
  return problem + "; the platforms installed are " + joined(installed, ", ");
}

}  // namespace vesk
