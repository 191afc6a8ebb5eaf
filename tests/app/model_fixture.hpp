#pragma once
// An AppModel over a fresh data folder, with a hand-moved clock and a folder watcher that
// fires when the test says so.
#include <sys/stat.h>

#include <chrono>
#include <memory>

#include "model/app_model.hpp"
#include "platform/testing/fake_folder_watcher.hpp"
#include "platform/testing/fake_scheduler.hpp"
#include "platform/testing/fixed_input_trust.hpp"
#include "support/file_bytes.hpp"
#include "support/temp_folder.hpp"

namespace vesk::testing {

using namespace std::chrono_literals;

// The ids of a list of records, in order: examples get fresh node ids each time they are made.
template <class T>
std::vector<std::string> ids(const std::vector<T>& records) {
  std::vector<std::string> out;
  for (const auto& record : records) out.push_back(record.id);
  return out;
}

class ModelTest : public ::testing::Test {
 protected:
  AppModel& model() {
    if (!model_) model_ = std::make_unique<AppModel>(AppModelServices{folder_.path(), scheduler_, watcher_, trust_});
    return *model_;
  }
  void quit() { model_.reset(); }
  const std::filesystem::path& folder() const { return folder_.path(); }
  std::filesystem::path file(const std::string& name) const { return folder_ / name; }
  bool exists(const std::string& name) const { return std::filesystem::exists(file(name)); }
  // The inode of a file: a new one after every atomic write.
  ino_t inode(const std::string& name) const {
    struct stat info {};
    return ::stat(file(name).c_str(), &info) == 0 ? info.st_ino : 0;
  }

  TempFolder folder_;
  FakeScheduler scheduler_;
  FakeFolderWatcher watcher_;
  FixedInputTrust trust_;
  std::unique_ptr<AppModel> model_;
};

}  // namespace vesk::testing
