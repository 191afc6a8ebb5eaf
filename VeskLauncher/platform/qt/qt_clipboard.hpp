#pragma once
// The clipboard of the running application: QClipboard's CLIPBOARD and PRIMARY selections
// with a change counter of our own (X11 keeps none). Construct after QGuiApplication; main
// thread only.
#include <QObject>

#include "platform/clipboard.hpp"

namespace vesk {

class QtClipboard final : public Clipboard {
 public:
  QtClipboard();
  ~QtClipboard() override;

  std::int64_t changeCount() const override { return changeCount_; }
  std::vector<std::string> formats() const override;
  std::optional<std::string> text() const override;
  QImage image() const override;
  void writeText(std::string_view text, bool transient) override;
  void writeImage(const QImage& image) override;
  ClipboardSnapshot snapshot() const override;
  void restore(const ClipboardSnapshot& snapshot) override;
  std::string selectedText() const override;

 private:
  std::int64_t changeCount_ = 0;
  QMetaObject::Connection changed_;
};

}  // namespace vesk
