#pragma once
// The clipboard of the running application: QClipboard's CLIPBOARD and PRIMARY selections
// with a change counter of our own (X11 keeps none). Construct after QGuiApplication; main
// thread only. readText fetches another program's text on a thread and connection of its
// own (x11_selection_reader), so that a huge copy never holds up the main thread.
#include <map>
#include <thread>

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
  void readText(std::size_t maxBytes, std::function<void(std::optional<std::string>)> done) override;
  QImage image() const override;
  void writeText(std::string_view text, bool transient) override;
  void writeImage(const QImage& image) override;
  ClipboardSnapshot snapshot() const override;
  void restore(const ClipboardSnapshot& snapshot) override;
  std::string selectedText() const override;

 private:
  std::int64_t changeCount_ = 0;
  QMetaObject::Connection changed_;
  QObject mainThread_;                    // where finished reads are delivered
  std::map<int, std::jthread> reads_;     // under way, by number; each ends itself
  int nextRead_ = 0;
};

}  // namespace vesk
