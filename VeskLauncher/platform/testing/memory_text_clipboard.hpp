#pragma once
// A clipboard that only remembers every text it was given, the latest last.
#include <vector>

#include "platform/text_clipboard.hpp"

namespace vesk::testing {

class MemoryTextClipboard final : public TextClipboard {
 public:
  void replaceWithText(const QString& text) override { written.push_back(text); }

  std::vector<QString> written;
};

}  // namespace vesk::testing
