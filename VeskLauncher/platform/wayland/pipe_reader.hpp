#pragma once
// Reads what another program writes into a pipe, on the main thread's event loop, woken by the
// pipe alone: it never waits for the writer, keeps at most a given number of bytes, and gives
// up on a writer that has not begun by its deadline, or that lets its patience pass without a
// byte once it has. Main thread only.
#include <chrono>
#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include <QObject>
#include <QSocketNotifier>
#include <QTimer>

namespace vesk::wayland {

class PipeReader final : public QObject {
 public:
  // Everything written up to the end of the pipe, or its first `limit` + 1 bytes when the writer
  // had more (the pipe is closed then: the writer learns that nobody reads on); nothing when the
  // pipe failed, nothing came (not even its end) by `answerBy`, or `patience` passed between two
  // of the writer's chunks. An end without a byte read only after `answerBy` is nothing too,
  // whichever the loop took first: a bridge that gave up on a hung owner closes the pipe so.
  using Done = std::function<void(std::optional<std::string>)>;
  using Clock = std::chrono::steady_clock;

  // Reads the pipe's read end `fd`, which it takes over; `done` runs on the main thread once,
  // unless `parent` is destroyed first. The reader deletes itself when done.
  static void start(int fd, std::size_t limit, Clock::time_point answerBy, std::chrono::milliseconds patience,
                    QObject& parent, Done done);
  ~PipeReader() override;

 private:
  PipeReader(int fd, std::size_t limit, Clock::time_point answerBy, std::chrono::milliseconds patience, QObject& parent,
             Done done);
  void readSome();
  void finish(std::optional<std::string> read);

  int fd_;
  std::size_t limit_;
  std::string bytes_;
  std::chrono::milliseconds patience_;
  Clock::time_point answerBy_;
  Done done_;
  std::unique_ptr<QSocketNotifier> readable_;
  QTimer giveUp_;  // at the deadline until the first chunk, then `patience_` after each
};

}  // namespace vesk::wayland
