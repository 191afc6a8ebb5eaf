#pragma once
// A workspace that opens nothing: it writes down every request as one line ("openURL x",
// "reveal /a b") and answers with the failure a test sets; emptying the Trash answers at once
// with the problems a test sets.
#include <map>

#include "platform/workspace.hpp"

namespace vesk::testing {

class RecordingWorkspace final : public Workspace {
 public:
  std::optional<OpenFailure> openApplication(const std::string& entryPath) override;
  std::optional<OpenFailure> openURL(const std::string& url) override;
  std::optional<OpenFailure> openFile(const std::string& path,
                                      const std::optional<std::string>& desktopFileID) override;
  std::optional<OpenFailure> openFileWithApplication(const std::string& path, const std::string& entryPath) override;
  std::vector<ApplicationChoice> applicationsForFile(const std::string& path) override;
  void reveal(const std::string& path) override;
  void preview(const std::string& path) override;
  void showProperties(const std::string& path) override;
  std::optional<OpenFailure> moveToTrash(const std::string& path) override;
  void emptyTrash(std::function<void(std::vector<TrashProblem>)> done) override;
  void ejectAll() override;

  std::vector<std::string> requests;
  std::optional<OpenFailure> failure;  // what every request that can fail answers
  std::vector<ApplicationChoice> choices;
  std::vector<TrashProblem> trashProblems;  // what emptying the Trash leaves

 private:
  std::optional<OpenFailure> record(std::string line);
};

}  // namespace vesk::testing
