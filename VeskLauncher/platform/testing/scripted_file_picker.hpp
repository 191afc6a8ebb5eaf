#pragma once
// A picker that nobody sees: it writes each request down and returns `chosen` (empty: the
// user cancelled).
#include <vector>

#include "platform/file_picker.hpp"

namespace vesk::testing {

class ScriptedFilePicker final : public FilePicker {
 public:
  std::vector<std::filesystem::path> choose(const PickRequest& request) override {
    requests.push_back(request);
    return chosen;
  }

  std::vector<std::filesystem::path> chosen;
  std::vector<PickRequest> requests;
};

}  // namespace vesk::testing
