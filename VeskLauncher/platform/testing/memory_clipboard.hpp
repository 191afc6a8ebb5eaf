#pragma once
// A clipboard in memory with the real one's counting and marker rules; copyFromOutside()
// stands for another program's copy and `selection` for the PRIMARY selection.
#include "platform/clipboard.hpp"

namespace vesk::testing {

class MemoryClipboard final : public Clipboard {
 public:
  std::int64_t changeCount() const override { return changeCount_; }
  std::vector<std::string> formats() const override;
  std::optional<std::string> text() const override;
  // Answers at once.
  void readText(std::size_t maxBytes, std::function<void(std::optional<std::string>)> done) override;
  QImage image() const override;
  void writeText(std::string_view text, bool transient) override;
  void writeImage(const QImage& image) override;
  ClipboardSnapshot snapshot() const override { return content_; }
  void restore(const ClipboardSnapshot& snapshot) override;
  std::string selectedText() const override { return selection; }

  void copyFromOutside(ClipboardSnapshot content);
  const ClipboardSnapshot& content() const { return content_; }
  std::string selection;

 private:
  ClipboardSnapshot content_;
  std::int64_t changeCount_ = 0;
};

}  // namespace vesk::testing
