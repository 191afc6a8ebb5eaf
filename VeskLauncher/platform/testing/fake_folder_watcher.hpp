#pragma once
// A folder watcher that reports a change only when the test says one happened.
#include <vector>

#include "platform/folder_watcher.hpp"

namespace vesk::testing {

class FakeFolderWatcher final : public FolderWatcher {
 public:
  std::unique_ptr<FolderWatch> watch(const std::filesystem::path& folder, std::function<void()> onChange) override;
  // Reports one change of every folder still watched.
  void change();
  bool refuses = false;  // watch() answers nothing, as for a folder that cannot be opened

 private:
  struct Watch;
  std::vector<Watch*> watches_;
};

}  // namespace vesk::testing
