#pragma once
// The picker as Qt's own file dialog (not the desktop's), so that it behaves the same on
// every desktop and never waits on a portal. Main thread only.
#include "platform/file_picker.hpp"

namespace vesk {

class QtFilePicker final : public FilePicker {
 public:
  std::vector<std::filesystem::path> choose(const PickRequest& request) override;
};

}  // namespace vesk
