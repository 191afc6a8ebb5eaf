#pragma once
// The clipboard of the running application: QClipboard's CLIPBOARD and PRIMARY selections
// with change counters of our own (X11 keeps none), moved by QClipboard's change signal (on
// X11 the XFixes selection notices, which come for every program's copy as it is made).
// Construct after QGuiApplication; main thread only. Every read… fetches another program's copy
// or selection on a thread and connection of its own (x11_selection_reader), so that neither a
// huge copy nor an owner that never answers holds up the main thread; this process's own
// content is read from Qt at once.
#include <QClipboard>
#include <QMimeData>
#include <QObject>
#include <QPointer>

#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <stop_token>
#include <thread>

#include "platform/change_observers.hpp"
#include "platform/clipboard.hpp"

namespace vesk {

class QtClipboard final : public Clipboard {
 public:
  // Reads of the content this process offered, by other programs: reads made here while
  // `ownRead` is set do not count. Shared with the content, which Qt may hold after we are gone.
  struct Reads {
    std::int64_t count = 0;
    bool ownRead = false;
  };

  QtClipboard();
  ~QtClipboard() override;

  std::int64_t changeCount() const override { return clipboard_.count; }
  Subscription onChange(std::function<void()> observer) override { return changes_.add(std::move(observer)); }
  void readFormats(std::function<void(std::optional<std::vector<std::string>>)> done) override;
  std::optional<std::string> text() const override;
  void readText(std::size_t maxBytes, std::function<void(std::optional<std::string>)> done) override;
  void readImage(std::size_t maxBytes, std::function<void(std::optional<CopiedImage>)> done) override;
  void writeText(std::string_view text, bool transient) override;
  void writeImage(QByteArray png) override;
  void readSnapshot(std::size_t maxBytes, std::function<void(ClipboardReading)> done) override;
  void restore(const ClipboardSnapshot& snapshot) override;
  void readSelectedText(std::size_t maxBytes, std::function<void(std::optional<std::string>)> done) override;
  void writeSelectedText(std::string_view text) override;
  std::int64_t selectionChangeCount() const override { return selection_.count; }
  bool holdsWrite(std::int64_t count) const override { return holds(clipboard_, count, QClipboard::Clipboard); }
  bool holdsSelectionWrite(std::int64_t count) const override {
    return holds(selection_, count, QClipboard::Selection);
  }
  bool holdsOwnContent() const override;
  std::int64_t readCount() const override { return reads_->count; }

  // How long the owner of another program's copy has to answer a whole read.
  static constexpr std::chrono::milliseconds ownerPatience{500};

 private:
  // One selection's counter and the content this process offered there last.
  struct Changes {
    std::int64_t count = 0;
    QPointer<QMimeData> written;
  };
  // Qt hears of another program's copy only when its event comes round in the event loop;
  // Qt's content is ours only while the X server names our window as the owner.
  static bool holds(const Changes& changes, std::int64_t count, QClipboard::Mode mode);
  static void offer(Changes& changes, QMimeData* data, QClipboard::Mode mode);

  // Content offered here counts every read of it; Qt may hold it after we are gone.
  QMimeData* offered() const;
  // The content as Qt holds it in this process (heldHere), read without counting.
  ClipboardSnapshot ownSnapshot() const;
  // Whether Qt holds the selection's content in this process: our own copy, or a clipboard
  // that is not X11's.
  static bool heldHere(QClipboard::Mode mode);
  // Runs `work` on a thread of its own and hands its result to `done` on the main thread.
  template <class Result>
  void fetch(std::function<Result(std::stop_token)> work, std::function<void(Result)> done);

  Changes clipboard_;
  Changes selection_;
  std::shared_ptr<Reads> reads_ = std::make_shared<Reads>();
  QMetaObject::Connection changed_;
  ChangeObservers changes_;
  QObject mainThread_;                   // where finished reads are delivered
  std::map<int, std::jthread> fetches_;  // under way, by number; each ends itself
  int nextFetch_ = 0;
};

}  // namespace vesk
