/*
 * Each request passes through record(), which logs its line and hands back `failure`; calls that
 * cannot fail drop that result.
 */
#include "platform/testing/recording_workspace.hpp"

namespace vesk::testing {

std::optional<OpenFailure> RecordingWorkspace::record(std::string line) {
  requests.push_back(std::move(line));
  // The failure is not used up: it answers request after request until the test changes it.
  return failure;
}

std::optional<OpenFailure> RecordingWorkspace::openApplication(const std::string& entryPath) {
  return record("openApplication " + entryPath);
}

std::optional<OpenFailure> RecordingWorkspace::openURL(const std::string& url) { return record("openURL " + url); }

std::optional<OpenFailure> RecordingWorkspace::openFile(const std::string& path,
                                                        const std::optional<std::string>& desktopFileID) {
  // Path "/a" with ID "x.desktop" gives "openFile /a with x.desktop"; without an ID the line ends
  // after the path.
  return record("openFile " + path + (desktopFileID ? " with " + *desktopFileID : ""));
}

std::optional<OpenFailure> RecordingWorkspace::openFileWithApplication(const std::string& path,
                                                                       const std::string& entryPath) {
  // Worded as openFile words a desktop file ID, so tests tell the two apart only by what follows
  // "with".
  return record("openFile " + path + " with " + entryPath);
}

std::vector<ApplicationChoice> RecordingWorkspace::applicationsForFile(const std::string& path) {
  record("applicationsForFile " + path);
  // The same choices come back whatever the path.
  return choices;
}

void RecordingWorkspace::reveal(const std::string& path) { record("reveal " + path); }
void RecordingWorkspace::preview(const std::string& path) { record("preview " + path); }
void RecordingWorkspace::showProperties(const std::string& path) { record("showProperties " + path); }
std::optional<OpenFailure> RecordingWorkspace::moveToTrash(const std::string& path) {
  return record("moveToTrash " + path);
}
void RecordingWorkspace::emptyTrash(std::function<void(std::vector<TrashProblem>)> done) {
  record("emptyTrash");
  // Runs before emptyTrash returns and takes a copy, so `trashProblems` stays set for later calls;
  // `failure` plays no part.
  done(trashProblems);
}
void RecordingWorkspace::ejectAll() { record("ejectAll"); }

}  // namespace vesk::testing
