#pragma once
// A clipboard in memory with the real one's counting and marker rules; copyFromOutside()
// stands for another program's copy, selectFromOutside() for another program's selection.
// Unless `readAtOnce` is off, whatever this side writes counts as read at once, as by an
// application that pastes without delay; readFromOutside() stands for a later read. Every
// change of the clipboard's content is told to the onChange observers at once, within the call
// that made it. Reads of another program's copy or selection answer at once too, unless
// `holdReads` keeps them until answerHeldReads() or giveUpHeldReads() (an owner that is busy,
// or one that never answers).
#include "platform/change_observers.hpp"
#include "platform/clipboard.hpp"

namespace vesk::testing {

class MemoryClipboard final : public Clipboard {
 public:
  std::int64_t changeCount() const override { return changeCount_; }
  Subscription onChange(std::function<void()> observer) override { return changes_.add(std::move(observer)); }
  void readFormats(std::function<void(std::optional<std::vector<std::string>>)> done) override;
  std::optional<std::string> text() const override;
  // Answers at once.
  void readText(std::size_t maxBytes, std::function<void(std::optional<std::string>)> done) override;
  // Answers at once, with the first image/ format's bytes.
  void readImage(std::size_t maxBytes, std::function<void(std::optional<CopiedImage>)> done) override;
  void writeText(std::string_view text, bool transient) override;
  void writeImage(QByteArray png) override;
  void readSnapshot(std::size_t maxBytes, std::function<void(ClipboardReading)> done) override;
  void restore(const ClipboardSnapshot& snapshot) override;
  void readSelectedText(std::size_t maxBytes, std::function<void(std::optional<std::string>)> done) override;
  const std::string& selectedText() const { return selection_; }
  void writeSelectedText(std::string_view text) override;
  std::int64_t selectionChangeCount() const override { return selectionChangeCount_; }
  std::int64_t readCount() const override { return readCount_; }
  bool holdsWrite(std::int64_t count) const override { return changeCount_ == count; }
  bool holdsSelectionWrite(std::int64_t count) const override { return selectionChangeCount_ == count; }
  bool holdsOwnContent() const override { return own_; }

  void copyFromOutside(ClipboardSnapshot content);
  void selectFromOutside(std::string text);
  void readFromOutside() { ++readCount_; }
  // A second notice of the last change, content unchanged: on X11 the notices of one copy
  // (its owner's departure and the new owner's arrival) may come round after it was fetched.
  void tellAgain() {
    ++changeCount_;
    changes_.notify();
  }
  bool readAtOnce = true;
  const ClipboardSnapshot& content() const { return content_; }

  bool holdReads = false;
  std::size_t heldReads() const { return held_.size(); }
  // Answers the reads held meanwhile with what the clipboard and the selection hold now.
  void answerHeldReads();
  // Ends the reads held meanwhile as for an owner that let the reader's time pass: nothing read,
  // but for the first `formatsSent` formats of a whole read (an owner that stopped part way).
  void giveUpHeldReads(std::size_t formatsSent = 0);

 private:
  // Our own writes and another program's copies alike.
  void replace(ClipboardSnapshot content, bool own);
  // Runs `answer` now, or once the held reads are answered; `giveUp` when they are given up.
  void read(std::function<void()> answer, std::function<void()> giveUp);

  struct HeldRead {
    std::function<void()> answer;
    std::function<void()> giveUp;
  };
  std::vector<HeldRead> held_;
  std::size_t formatsSent_ = 0;  // by an owner that stops part way
  ClipboardSnapshot content_;
  bool own_ = false;  // content_ was written from this side
  std::int64_t changeCount_ = 0;
  std::string selection_;
  std::int64_t selectionChangeCount_ = 0;
  std::int64_t readCount_ = 0;
  ChangeObservers changes_;
};

}  // namespace vesk::testing
