#pragma once
// Writes down what it was asked to open and opens nothing.
#include <vector>

#include "platform/desktop_opener.hpp"

namespace vesk::testing {

class RecordingDesktopOpener final : public DesktopOpener {
 public:
  void open(const QUrl& target) override { opened.push_back(target); }

  std::vector<QUrl> opened;
};

}  // namespace vesk::testing
